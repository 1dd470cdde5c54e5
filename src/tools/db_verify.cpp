// tarot-db verify: recomputes a reading's draw from its seed (docs/fair-draw.md), with reversals on,
// and checks a commitment shown before the shuffle against it.
#include <iostream>
#include <optional>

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
    // A commitment that is no commitment is a wrong command line, not a failed check.
    std::optional<std::string> shown;
    try {
        if (const auto commitment = args.value("--commitment"))
            shown = Draw_seed::commitment_from_hex(*commitment);
    } catch (const std::invalid_argument& e) {
        throw UsageError("--commitment \"" + *args.value("--commitment") + "\": " + e.what());
    }
    const Fair_draw draw = Fair_draw::from_seed(seed, true);
    const std::vector<std::string> deck = Fair_draw::deck_card_names(name_list(args));
    std::cout << "commitment: " << seed.commitment() << '\n'
              << "card: " << deck[static_cast<std::size_t>(draw.card_index)] << '\n'
              << "orientation: " << (draw.is_forward ? "upright" : "reversed") << '\n';
    if (!shown || *shown == seed.commitment()) return 0;
    std::cerr << "tarot-db verify: the commitment " << *args.value("--commitment")
              << " does not match this seed (its commitment is " << seed.commitment() << ")\n";
    return 1;
}

}  // namespace tarot_db
