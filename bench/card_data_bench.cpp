// The card data path a start of the app takes: deciphering the downloaded database and parsing it
// with the name list (run on every start and every result screen).
#include <benchmark/benchmark.h>

#include "data/crypto_manager.h"
#include "data/get_tarot_db.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace {

const std::string key = "vorb-3qq5-nalu41";

std::string shipped_database() {
    engine::set_log_sink([](std::string_view) {});
    engine::set_log_file({});
    return engine::read_text_file(engine::assets_dir() / "db" / "tarot_infos.tsv");
}

void parse_shipped_database(benchmark::State& state) {
    const std::string text = shipped_database();
    for (auto _ : state) {
        const Get_tarotDB db;
        benchmark::DoNotOptimize(db.get_tarotDataset(db.get_card_namelist(), text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(parse_shipped_database)->Unit(benchmark::kMillisecond);

void decrypt_shipped_database(benchmark::State& state) {
    const std::string enciphered = Crypto_manager::Encrypt(shipped_database(), key);
    for (auto _ : state) benchmark::DoNotOptimize(Crypto_manager::Decrypt(enciphered, key));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * enciphered.size()));
}
BENCHMARK(decrypt_shipped_database)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
