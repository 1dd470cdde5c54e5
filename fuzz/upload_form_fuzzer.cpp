// The card server's upload form reader and Base64 check, on any body cut into any pieces. The first
// byte of an input picks where the rest is cut. Read whole or in pieces, a body gives the same fields
// and the same verdict; names stay within their bound; a well-formed body, written out again with
// every byte escaped, reads back to the same fields; the Base64 check of each value does not depend
// on where the value is cut either.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "server/upload_form.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

class Collected final : public card_server::FormFields {
  public:
    Fields fields;
    std::vector<std::vector<std::string>> pieces;  // each value as it was handed on

    void field_begins(std::string_view name) override {
        if (open_) fuzz::broken("a field begins inside another");
        if (name.size() > card_server::FormReader::max_name_bytes + 1) fuzz::broken("a name over its bound");
        open_ = true;
        fields.emplace_back(name, "");
        pieces.emplace_back();
    }
    void value_piece(std::string_view bytes) override {
        if (!open_) fuzz::broken("a value piece outside a field");
        if (bytes.empty()) fuzz::broken("an empty value piece");
        fields.back().second += bytes;
        pieces.back().emplace_back(bytes);
    }
    void field_ends() override {
        if (!open_) fuzz::broken("a field ends that did not begin");
        open_ = false;
    }
    [[nodiscard]] bool open() const { return open_; }

  private:
    bool open_ = false;
};

struct Read {
    bool well_formed;
    Collected collected;
};

// `body` read in pieces of the lengths `cut` gives (0: the whole body at once).
Read read(std::string_view body, unsigned cut) {
    card_server::FormReader reader;
    Read out{true, {}};
    std::size_t length = cut == 0 ? body.size() : cut % 17 + 1;
    while (!body.empty()) {
        const std::string_view piece = body.substr(0, std::min(length, body.size()));
        out.well_formed = reader.read(piece, out.collected) && out.well_formed;
        body.remove_prefix(piece.size());
        length = (length * 7 + cut) % 23 + 1;
    }
    out.well_formed = reader.finish(out.collected) && out.well_formed;
    if (out.well_formed && out.collected.open()) fuzz::broken("a well-formed body ends inside a field");
    return out;
}

std::string escaped(const std::string& text) {
    std::string out;
    for (const unsigned char c : text) {
        char escape[4];
        std::snprintf(escape, sizeof escape, "%%%02X", c);
        out += escape;
    }
    return out;
}

bool base64_in_pieces(const std::vector<std::string>& pieces) {
    card_server::Base64LineCheck check;
    for (const std::string& piece : pieces) check.add(piece);
    return check.complete();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned cut = data[0];
    const std::string_view body = fuzz::as_text(data + 1, size - 1);
    const Read whole = read(body, 0);
    const Read pieces = read(body, cut);
    if (whole.well_formed != pieces.well_formed) fuzz::broken("the verdict depends on where the body is cut");
    if (!whole.well_formed) return 0;
    if (whole.collected.fields != pieces.collected.fields)
        fuzz::broken("the fields depend on where the body is cut");

    std::string again;
    bool names_whole = true;
    for (const auto& [name, value] : whole.collected.fields) {
        names_whole = names_whole && name.size() <= card_server::FormReader::max_name_bytes;
        again += escaped(name) + "=" + escaped(value) + "&";
    }
    if (names_whole && read(again, cut).collected.fields != whole.collected.fields)
        fuzz::broken("a body written out again reads back to other fields");

    for (std::size_t i = 0; i < whole.collected.fields.size(); ++i)
        if (base64_in_pieces(pieces.collected.pieces[i]) !=
            base64_in_pieces({whole.collected.fields[i].second}))
            fuzz::broken("the Base64 check depends on where the value is cut");
    return 0;
}
