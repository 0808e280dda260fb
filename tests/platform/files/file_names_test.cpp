// Whether two names reach one file, with every link followed: a link to a name that does not
// exist yet reaches that name, which a plain canonical path misses.

#include "platform/files/file_names.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

namespace {

// Builds a scratch folder of files, hard links, dangling links, a link back to the folder and a
// loop, then asks NameOneFile about pairs of names in both orders, since the answer must not
// depend on which name comes first. ResolveLinks is then checked directly on a dangling link and
// on a loop.
TEST(NameOneFile, FollowsEveryLinkAndKnowsHardLinks) {
    ScratchFolder dir;
    ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
    WriteBytes(dir / "file", "x");
    WriteBytes(dir / "other", "y");
    // Neither name is a symbolic link, so following links leaves two different paths; only the
    // identity of the file itself shows they are one.
    ASSERT_EQ(link((dir / "file").c_str(), (dir / "hard").c_str()), 0);
    ASSERT_EQ(symlink("b.trace", (dir / "a.png").c_str()), 0);          // dangling
    ASSERT_EQ(symlink("../b.trace", (dir / "sub/up.png").c_str()), 0);  // dangling, relative
    // Points back at the scratch folder, so sub/root/sub/../file goes to the folder, into sub, up
    // again and ends at file.
    ASSERT_EQ(symlink(dir.path().c_str(), (dir / "sub/root").c_str()), 0);
    ASSERT_EQ(symlink("loop2", (dir / "loop1").c_str()), 0);
    ASSERT_EQ(symlink("loop1", (dir / "loop2").c_str()), 0);
    struct Case {
        const char* name;
        std::string a, b;
        bool one;
    };
    const Case cases[] = {
        {"DanglingLinkAndItsEnd", dir / "a.png", dir / "b.trace", true},
        {"TwoDanglingLinksToOneName", dir / "a.png", dir / "sub/up.png", true},
        {"ThroughALinkedFolder", dir / "sub/root/file", dir / "file", true},
        {"DotsAfterALinkedFolder", dir / "sub/root/sub/../file", dir / "file", true},
        {"DotsAfterMissingFolders", dir / "no/such/../../sub/root/file", dir / "file", true},
        {"HardLinks", dir / "hard", dir / "file", true},
        {"TwoFiles", dir / "file", dir / "other", false},
        {"TwoNewNames", dir / "new1", dir / "new2", false},
        {"LoopComparedAsWritten", dir / "loop1", dir / "loop2", false},
        {"LoopWithItself", dir / "loop1", dir / "loop1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameOneFile(c.a, c.b), c.one);
        EXPECT_EQ(NameOneFile(c.b, c.a), c.one);
    }
    std::string resolved;
    ASSERT_TRUE(ResolveLinks(dir / "sub/up.png", &resolved));
    char* folder = realpath(dir.path().c_str(), nullptr);  // TMPDIR may be a link itself
    ASSERT_NE(folder, nullptr);
    // The link's text ../b.trace is taken from the folder holding the link, sub, so it ends beside
    // sub although b.trace does not exist.
    EXPECT_EQ(resolved, std::string(folder) + "/b.trace");
    std::free(folder);
    // A loop has no end to resolve to, which is why the loop cases above compare the names as
    // written.
    EXPECT_FALSE(ResolveLinks(dir / "loop1", &resolved));
}

}  // namespace
