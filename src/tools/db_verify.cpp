// tarot-db verify: recomputes a reading's draw from its seed (docs/fair-draw.md), with reversals on,
// and checks a commitment shown before the shuffle against it.
#include <cctype>
#include <iostream>

#include "data/fair_draw.h"
#include "tools/tarot_db.h"

namespace tarot_db {

int run_verify(const Args& args) {
    args.expect_positional(1, 1);
    Draw_seed seed;
    try {
        seed = Draw_seed::from_hex(args.positional()[0]);
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }
    const Fair_draw draw = Fair_draw::from_seed(seed, true);
    const std::vector<std::string> deck = Fair_draw::deck_card_names(name_list(args));
    std::cout << "commitment: " << seed.commitment() << '\n'
              << "card: " << deck[static_cast<std::size_t>(draw.card_index)] << '\n'
              << "orientation: " << (draw.is_forward ? "upright" : "reversed") << '\n';
    const auto shown = args.value("--commitment");
    if (!shown) return 0;
    std::string expected = *shown;
    for (char& c : expected) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (expected == seed.commitment()) return 0;
    std::cerr << "tarot-db verify: the commitment " << *shown << " does not match this seed (its commitment is "
              << seed.commitment() << ")\n";
    return 1;
}

}  // namespace tarot_db
