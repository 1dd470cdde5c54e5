// The card server's form reader and Base64 check, fed in pieces cut at every place.
#include "server/upload_form.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using card_server::Base64LineCheck;
using card_server::FormReader;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Collects the fields as whole name-value pairs, and checks the order of the calls.
class Collected final : public card_server::FormFields {
  public:
    Fields fields;
    // True between field_begins and field_ends; the three calls check it to catch fields that
    // overlap or are never closed.
    bool open = false;

    void field_begins(std::string_view name) override {
        EXPECT_FALSE(open) << "a field begins inside another";
        open = true;
        // Entered with an empty value at once, so that a field for which no value piece ever
        // comes, such as "a", is still recorded.
        fields.emplace_back(name, "");
    }
    void value_piece(std::string_view bytes) override {
        EXPECT_TRUE(open) << "a value piece outside a field";
        EXPECT_FALSE(bytes.empty()) << "an empty value piece";
        // A value may come in any number of pieces, depending on the cuts, so they are joined here
        // before anything is compared.
        fields.back().second += bytes;
    }
    void field_ends() override {
        EXPECT_TRUE(open) << "a field ends that did not begin";
        open = false;
    }
};

// The fields of `body` read in pieces cut at `cuts`; nothing when the body is malformed.
[[nodiscard]] std::optional<Fields> read_in_pieces(std::string_view body,
                                                   const std::vector<std::size_t>& cuts) {
    FormReader reader;
    Collected collected;
    std::size_t from = 0;
    bool ok = true;
    for (const std::size_t cut : cuts) {
        // `cuts` must be in ascending order, or the length `cut - from` wraps around. The call
        // stands left of `&& ok` so that the remaining pieces are still fed after a failure, and a
        // later success cannot hide it.
        ok = reader.read(body.substr(from, cut - from), collected) && ok;
        from = cut;
    }
    ok = reader.read(body.substr(from), collected) && ok;
    // Only the end of the body shows that an escape is unfinished: "a=%4" could still have become
    // "a=%41".
    ok = reader.finish(collected) && ok;
    if (!ok) return std::nullopt;
    EXPECT_FALSE(collected.open);
    return collected.fields;
}

TEST(FormReader, ReadsTheSameFieldsWhereverTheBodyIsCut) {
    // Longer than the reader keeps: it stores one byte more than max_name_bytes, so a name that
    // was cut can never equal one within the limit.
    const std::string long_name(100, 'n');
    const struct {
        const char* name;
        std::string body;
        Fields expected;
    } cases[] = {
        {"three fields",
         "pw=a&content=QUJD&timestamp=17",
         {{"pw", "a"}, {"content", "QUJD"}, {"timestamp", "17"}}},
        {"plus and escapes", "pw=a+b%2B%3d%26&c%3D=%41", {{"pw", "a b+=&"}, {"c=", "A"}}},
        {"empty fields are skipped", "&&a=1&&b=2&", {{"a", "1"}, {"b", "2"}}},
        {"a field without a value", "a&b=", {{"a", ""}, {"b", ""}}},
        {"an empty name", "=x", {{"", "x"}}},
        {"a second = belongs to the value", "a=b=c", {{"a", "b=c"}}},
        {"a NUL byte", "a=%00", {{"a", std::string(1, '\0')}}},
        {"an empty body", "", {}},
        {"a long name is cut",
         long_name + "=1",
         {{long_name.substr(0, FormReader::max_name_bytes + 1), "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_in_pieces(c.body, {}), c.expected);
        // Cuts at 0 and at the full size are included, which makes the first or the last piece
        // empty. Cuts in between also split escapes, as "%2" and "B".
        for (std::size_t cut = 0; cut <= c.body.size(); ++cut) {
            SCOPED_TRACE("cut at " + std::to_string(cut));
            EXPECT_EQ(read_in_pieces(c.body, {cut}), c.expected);
        }
        std::vector<std::size_t> every_byte;
        // Leaves out 0 and the size, so each piece is exactly one byte long.
        for (std::size_t cut = 1; cut < c.body.size(); ++cut) every_byte.push_back(cut);
        EXPECT_EQ(read_in_pieces(c.body, every_byte), c.expected);
    }
}

TEST(FormReader, ABrokenEscapeMakesTheBodyMalformedWhereverItIsCut) {
    // Both characters after the % must be hex digits. "%+1" and "%-1" are here because a general
    // number parser would accept the sign, and "a%=1" has its broken escape in the name.
    for (const std::string body :
         {"pw=%zz&a=1", "a=%4", "a=%", "a=%4&b=1", "a%=1", "a=%+1", "a=%-1", "a=%1g"}) {
        SCOPED_TRACE(body);
        for (std::size_t cut = 0; cut <= body.size(); ++cut)
            EXPECT_EQ(read_in_pieces(body, {cut}), std::nullopt);
    }
}

TEST(Base64LineCheck, TakesOneLineOfStandardBase64InAnyPieces) {
    // The invalid rows cover a letter outside the alphabet, line breaks and a space, a length of
    // 11 that is no multiple of four, padding before the end, and too much padding.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"", true},
        {"QUJD", true},
        {"nfUwjgAs0WA=", true},
        {"SUpLTA==", true},
        {"ab+/", true},
        {"PMhA*qp1VUE=", false},
        {"PMhAXqp1\nVUE=", false},
        {"PMhAXqp1VUE=\n", false},
        {"PMhA Xqp1VUE=", false},
        {"PMhAXqp1VUE", false},
        {"PM==Xqp1VUE=", false},
        {"PMhAX===", false},
        {"QUJD====", false},
    };
    for (const auto& c : cases) {
        const std::string_view text = c.text;
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            SCOPED_TRACE(std::string(text) + " cut at " + std::to_string(cut));
            Base64LineCheck check;
            const bool first = check.add(text.substr(0, cut));
            const bool second = check.add(text.substr(cut));
            // The verdict on the whole text. The results of add() are checked only for valid rows,
            // because a text like "PMhAXqp1VUE" has nothing but good letters and fails only by its
            // length.
            EXPECT_EQ(check.complete(), c.valid);
            if (c.valid) {
                EXPECT_TRUE(first && second);
            }
        }
    }
}

TEST(Base64LineCheck, TellsABrokenTextAsSoonAsItsFirstBadLetterArrives) {
    Base64LineCheck check;
    EXPECT_TRUE(check.add("QUJD"));
    EXPECT_FALSE(check.add("Q*"));
    // Valid by itself, but refused: once a bad letter has been seen, no later piece can mend the
    // text.
    EXPECT_FALSE(check.add("QUJD"));
    EXPECT_FALSE(check.complete());
}

}  // namespace
