/*
 * Pins down the JSON layer used for stored records: objects dump and parse in insertion order, and
 * ParseJson returns an empty optional for bad input instead of throwing. A nesting limit is
 * checked on both sides of its boundary and far beyond it.
 */
#include "platform/storage/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(JsonTest, ObjectsKeepTheirKeyOrder) {
    Json record = Json::object();
    record["BakiakLevelIdx"] = 1;
    record["CoinCount"] = 0;
    record["BakiakPlayedLevelIdx"] = std::vector<int>{3, 1};
    record["UseSound"] = true;
    const std::string text = record.dump();
    EXPECT_EQ(text,
              "{\"BakiakLevelIdx\":1,\"CoinCount\":0,\"BakiakPlayedLevelIdx\":[3,1],"
              "\"UseSound\":true}");

    const std::optional<Json> parsed = ParseJson(text);
    ASSERT_TRUE(parsed);
    std::vector<std::string> keys;
    for (const auto& [key, value] : parsed->items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"BakiakLevelIdx", "CoinCount", "BakiakPlayedLevelIdx",
                                              "UseSound"}));
    // Dumping the parsed copy gives the same bytes, so loading and saving an untouched record does
    // not change it.
    EXPECT_EQ(parsed->dump(), text);
}

TEST(JsonTest, ParsesEveryKindOfValidText) {
    for (const char* text : {"{}", "[]", "[1, 2.5, -3]", "\"text\"", "42", "true", "null",
                             "  {\"a\": {\"b\": [null]}}  "}) {
        EXPECT_TRUE(ParseJson(text).has_value()) << text;
    }
}

TEST(JsonTest, InvalidTextGivesNothingInsteadOfThrowing) {
    // The last entry needs its explicit length of 7, since a plain literal would end at the
    // embedded zero byte. The one before it is a string that is not valid UTF-8.
    for (const std::string& text :
         std::vector<std::string>{"", "   ", "{", "{\"a\":1} trailing", "[1, 2", "nul", "{'a': 1}",
                                  "{\"a\":1,}", "\"\xff\xfe\"", std::string("{\"a\":\0}", 7)}) {
        EXPECT_EQ(ParseJson(text), std::nullopt) << text;
    }
}

TEST(JsonTest, NestingPastTheLimitIsRefusedAtAnyDepth) {
    struct Case {
        int depth;
        bool readable;
    };
    for (const Case& c : std::vector<Case>{{1, true},
                                           {kMaxJsonDepth, true},
                                           {kMaxJsonDepth + 1, false},
                                           {50'000, false},
                                           {5'000'000, false}}) {
        for (const char* brackets : {"[]", "{}"}) {
            std::string text;
            // Depth 3 gives [[[]]] or {"a":{"a":{}}}. The innermost object gets no key, as a key
            // without a value would make the text invalid for another reason than its depth.
            for (int i = 0; i < c.depth; ++i) {
                text += brackets[0];
                if (brackets[0] == '{' && i + 1 < c.depth) text += "\"a\":";
            }
            text.append(static_cast<std::size_t>(c.depth), brackets[1]);
            EXPECT_EQ(ParseJson(text).has_value(), c.readable) << c.depth << brackets;
        }
    }
}

}  // namespace
