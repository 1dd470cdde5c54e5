// tarot-db COMMAND [OPTIONS]: check a card database file, encipher or decipher with the pass
// phrase, print a reading, publish a file to a card server, print the favourites' journal, verify a
// reading's draw from its seed. Exit codes: 0 success, 1 failure (reason on standard error), 2 a
// wrong command line, a given file that is no file or is larger than its limit among them. The
// debug log is silent unless --verbose sends it to standard error.
#include <cstdio>
#include <iostream>

#include "data/get_tarot_db.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "tools/tarot_db.h"

namespace tarot_db {
namespace {

// Entries that more than one command lists. The second member tells whether the option takes the
// argument after it as its value, so --names consumes a file name and --help consumes nothing.
const cli::Option verbose{"--verbose", false};
const cli::Option help{"--help", false};
const cli::Option names{"--names", true};
const cli::Option settings_file{"--settings", true};
const cli::Option key_file{"--key-file", true};

// A pass phrase is 16 or 24 characters; a name list is 44 short lines (under 1 KiB shipped).
constexpr engine::ReadLimit key_file_limit{4 * engine::kibibyte, "a key file"};
constexpr engine::ReadLimit name_list_limit{64 * engine::kibibyte, "a card name list"};

// Built on the first call and kept until the process ends, which is why main may hold a pointer to
// an entry while its command runs. The order of the entries is the order of the printed list. Args
// is given an entry's own options alone, so an option that pass_phrase or name_list reads has to
// be listed in each command whose users may give it.
const std::vector<Command>& commands() {
    static const std::vector<Command> table = {
        {"check",
         "parse a card database file and count its records",
         "usage: tarot-db check FILE [--names LISTFILE] [--dump]\n"
         "  Parses FILE with the built-in card name list (or LISTFILE) and prints \"records: N\".\n"
         "  --dump   then prints each record as one line of JSON\n",
         {names, {"--dump", false}, verbose, help},
         run_check},
        {"encrypt",
         "encipher standard input to standard output",
         "usage: tarot-db encrypt [--settings FILE | --key-file FILE] < plain > enciphered\n"
         "  TripleDES-ECB, PKCS#7, Base64 on one line, under the pass phrase of the settings\n"
         "  (cryto_pw, FILE overriding the shipped defaults) or of the key file.\n",
         {settings_file, key_file, verbose, help},
         run_encrypt},
        {"decrypt",
         "decipher standard input to standard output",
         "usage: tarot-db decrypt [--settings FILE | --key-file FILE] < enciphered > plain\n"
         "  The reverse of encrypt; white space in the Base64 text is skipped.\n",
         {settings_file, key_file, verbose, help},
         run_decrypt},
        {"reading",
         "draw one card and print its meaning for a category",
         "usage: tarot-db reading [FILE] [--names LISTFILE] [--category NAME] [--seed N]\n"
         "  Parses FILE (default: the shipped assets/db/tarot_infos.tsv), draws a card and its\n"
         "  orientation, and prints the meaning for NAME (LOVE_COUPLE, LOVE_SIGNLE, WEALTH, DAY,\n"
         "  MONTH; default: a random one). --seed makes the draw reproducible.\n",
         {names, {"--category", true}, {"--seed", true}, verbose, help},
         run_reading},
        {"publish",
         "check a card database file and upload it to a card server",
         "usage: tarot-db publish FILE --server URL [--names LISTFILE] [--settings FILE | --key-file FILE]\n"
         "  Checks FILE as the upload tool does, enciphers it under the pass phrase and posts it with a\n"
         "  new timestamp to URL/Brontal/zendri/upload_tarot_infos.php (URL: the server's base address,\n"
         "  such as https://cards.example). The upload password comes from TAROT_UPLOAD_PASSWORD.\n"
         "  Exits 0 when the server took the upload, 1 when it refused it or could not be reached.\n",
         {{"--server", true}, names, settings_file, key_file, verbose, help},
         run_publish},
        {"journal",
         "print the favourites of a data folder with their notes",
         "usage: tarot-db journal [--data-dir DIR] [--format text|csv|json]\n"
         "  Prints the favourites kept in DIR's store (default: the app's data folder), newest first:\n"
         "  the moment of the save (local time), the category, the card, the orientation and the note.\n"
         "  csv: RFC 4180 (UTF-8, CRLF line ends, quoted fields with quotes doubled), a header row first;\n"
         "  a field that starts with = + - @, a tab or a CR gets a leading ' (no spreadsheet runs it).\n"
         "  text: control characters are shown escaped (\\x1B). json: every text exact.\n"
         "  What of the store does not read is named on standard error and the command exits 1; the\n"
         "  text format still lists what did read, csv and json print nothing.\n",
         {{"--data-dir", true}, {"--format", true}, verbose, help},
         run_journal},
        {"verify",
         "recompute a reading's card from its seed and check its commitment",
         "usage: tarot-db verify SEED [--commitment HEX] [--names LISTFILE]\n"
         "  SEED is the 32 hexadecimal digits shown on the result screen. Prints the commitment (the\n"
         "  first 16 hex digits of SHA-256 over the seed's 16 bytes), the card's database name and its\n"
         "  orientation as drawn with reversed cards on (docs/fair-draw.md). With --commitment, the\n"
         "  16 digits shown before the shuffle: exits 0 only when they match, else 1 (2 when HEX is not\n"
         "  16 hexadecimal digits).\n",
         {{"--commitment", true}, names, verbose, help},
         run_verify},
    };
    return table;
}

void print_overview(std::ostream& out) {
    out << "usage: tarot-db COMMAND [OPTIONS]   (tarot-db COMMAND --help for its options)\n\ncommands:\n";
    // Pads the name to a column of 10 characters: "check" gets 5 spaces and "encrypt" 3. A
    // command's name must not be longer than 10, because the subtraction is unsigned and would
    // wrap round to a huge count.
    for (const Command& c : commands())
        out << "  " << c.name << std::string(10 - c.name.size(), ' ') << c.summary << '\n';
}

}  // namespace

std::string pass_phrase(const Args& args) {
    // Refused before either file is opened; otherwise the key file would win and the settings file
    // would be ignored without a word.
    if (args.value("--key-file") && args.value("--settings")) {
        throw UsageError("give either --key-file or --settings, not both");
    }
    if (const auto file = args.value("--key-file")) {
        std::string key = engine::read_text_file(*file, key_file_limit);
        // The LF has to go before the CR, so that "key\r\n" becomes "key". At most one of each is
        // dropped: "key\n\n" keeps one LF, and a space at the end stays part of the pass phrase.
        if (key.ends_with('\n')) key.pop_back();
        if (key.ends_with('\r')) key.pop_back();
        return key;
    }
    // Reached only without --key-file, so a run with a key file needs neither the assets folder
    // nor any settings. A missing --settings is passed on as an empty name, which leaves the
    // shipped defaults in force.
    const auto overrides = args.value("--settings");
    return engine::Settings::load(engine::assets_dir() / "settings.default.json", overrides.value_or(""))
        .get_string("cryto_pw");
}

std::vector<std::string> name_list(const Args& args) {
    const auto file = args.value("--names");
    // The list is returned by value, so the caller's copy does not depend on the temporary
    // Get_tarotDB object that supplied it.
    if (!file) return Get_tarotDB().get_card_namelist();
    return Get_tarotDB().get_card_namelist_from_text(engine::read_text_file(*file, name_list_limit));
}

}  // namespace tarot_db

// Settles the command's name first, since the options that Args accepts depend on it. Parsing and
// running share one try block, so a fault in either becomes a message and an exit code here.
int main(int argc, char** argv) {
    using namespace tarot_db;
    const std::vector<std::string> all(argv + 1, argv + argc);
    if (all.empty() || all[0] == "--help" || all[0] == "help") {
        // The same text serves two cases: asked for, it is the result, on standard output with
        // code 0; with no command at all it is a complaint, on standard error with code 2.
        print_overview(all.empty() ? std::cerr : std::cout);
        return all.empty() ? 2 : 0;
    }
    const Command* command = nullptr;
    // The loop runs on after a match, so with two entries of one name the later would be taken;
    // names in the table must differ.
    for (const Command& c : commands()) {
        if (c.name == all[0]) command = &c;
    }
    if (!command) {
        std::cerr << "tarot-db: unknown command \"" << all[0] << "\"\n";
        print_overview(std::cerr);
        return 2;
    }
    engine::set_log_file({});
    try {
        const Args args(std::vector<std::string>(all.begin() + 1, all.end()), command->options);
        // Looked at before run is called, so "tarot-db check --help" prints the usage without a
        // FILE.
        if (args.flag("--help")) {
            std::cout << command->usage;
            return 0;
        }
        // Installs a sink that drops each line, before the command can log anything. The reasons
        // for a failure still appear, because the handlers below write to std::cerr themselves.
        if (!args.flag("--verbose")) engine::set_log_sink([](std::string_view) {});
        return command->run(args);
    } catch (const UsageError& e) {
        // Handlers are tried from top to bottom, so the two special kinds must stand before
        // std::exception, which takes the rest and returns 1. Only this one adds the usage text.
        std::cerr << "tarot-db " << command->name << ": " << e.what() << "\n" << command->usage;
        return 2;
    } catch (const engine::FileRefusedError& e) {
        // Code 2 as for a wrong command line, but without the usage: the options were well formed
        // and only the named file was refused.
        std::cerr << "tarot-db " << command->name << ": " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "tarot-db " << command->name << ": " << e.what() << '\n';
        return 1;
    }
}
