/*
 * Checks that splitAt keeps empty pieces and that readTextFile returns bytes unaltered, telling an
 * empty file from a missing one.
 */
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace eb {
namespace {

TEST(SplitAt, KeepsEveryPieceBetweenSeparators) {
    struct Case {
        std::string_view text;
        std::vector<std::string_view> pieces;
    } cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a,b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {",a,", {"", "a", ""}},
        {",", {"", ""}},
    };
    // There is one more piece than separators, so empty text still gives one empty piece.
    for (const Case& c : cases) EXPECT_EQ(splitAt(c.text, ','), c.pieces) << '"' << c.text << '"';
}

TEST(ReadTextFile, GivesTheBytesAsTheyAreOrNothingForAMissingFile) {
    test::TempDir dir;
    // The explicit length carries the string past the embedded null, where a plain C string would
    // end.
    const std::string bytes{"line 1\r\nline 2\0end", 17};
    std::ofstream(dir.path() / "a.txt", std::ios::binary) << bytes;
    std::ofstream(dir.path() / "empty.txt", std::ios::binary);

    EXPECT_EQ(readTextFile(dir.path() / "a.txt"), bytes);
    EXPECT_EQ(readTextFile(dir.path() / "empty.txt"), "");
    EXPECT_EQ(readTextFile(dir.path() / "missing.txt"), std::nullopt);
}

}  // namespace
}  // namespace eb
