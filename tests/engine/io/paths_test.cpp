/*
 * Checks how a file's kind, title and folder are taken from its path and how paths are put
 * together; a dot counts as an extension only in the last part of the path.
 */
#include "engine/io/paths.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

TEST(Paths, TheKindComesFromTheLastExtensionOfTheName) {
    const std::pair<const char*, eFileKind> cases[] = {
        {"/a/图.PTI", eFileKind::Layered}, {"x.png.St3", eFileKind::MiddleEvents},
        {"x.st4", eFileKind::Events},      {".jpg", eFileKind::Jpeg},
        {"x.jpeg", eFileKind::Unknown},    {"a.bmp/x", eFileKind::Unknown},
        {"psd", eFileKind::Unknown},       {"", eFileKind::Unknown},
    };
    for (const auto& [path, kind] : cases) EXPECT_EQ(fileKindByExt(path), kind) << path;
}

TEST(Paths, SplitAndJoin) {
    EXPECT_EQ(fileTitleOf("/x/pic.tar.gz"), "pic.tar");
    EXPECT_EQ(fileTitleOf("/x.y/pic"), "pic");
    EXPECT_EQ(changeFileExtension("/x.y/pic", ".pe4"), "/x.y/pic.pe4");
    EXPECT_EQ(changeFileExtension("pic.pti", ".pe4"), "pic.pe4");
    EXPECT_EQ(folderOf("/x/pic.pti"), "/x/");
    EXPECT_EQ(joinPath("/a", "b.txt"), "/a/b.txt");
    EXPECT_EQ(joinPath("/a/", "b.txt"), "/a/b.txt");
    // A bare name has an empty folder, and no slash may be added to it, or the file would land in
    // the root as /b.txt.
    EXPECT_EQ(joinPath(folderOf("pic.pti"), "b.txt"), "b.txt");
}

} // namespace
} // namespace pictarelle
