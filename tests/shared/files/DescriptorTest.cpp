// The one descriptor type: a move hands the descriptor over and an assignment closes the
// one it held, so no descriptor is closed twice or while still in use; the write loop
// writes every byte.
#include "shared/files/Descriptor.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "support/TempFolder.h"

namespace shared {
namespace {

bool IsOpen(int fd) {
    return ::fcntl(fd, F_GETFD) != -1;
}

TEST(DescriptorTest, AMoveHandsOverAndAnAssignmentClosesTheOneHeld) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    {
        Descriptor read(ends[0]);
        Descriptor write(ends[1]);
        Descriptor moved(std::move(write));
        EXPECT_FALSE(write.Valid());
        EXPECT_EQ(moved.Get(), ends[1]);
        read = std::move(moved);  // the read end is closed, the write end taken
        EXPECT_FALSE(IsOpen(ends[0]));
        EXPECT_FALSE(moved.Valid());
        ASSERT_EQ(read.Get(), ends[1]);
        EXPECT_TRUE(IsOpen(ends[1]));
        auto& same = read;
        read = std::move(same);  // onto itself: nothing closed
        EXPECT_TRUE(IsOpen(ends[1]));
    }
    EXPECT_FALSE(IsOpen(ends[1]));  // closed once, with its last holder
}

TEST(DescriptorTest, WriteSyncedPutsTheWholeTextInTheFile) {
    ::test::TempFolder dir;
    const std::string text(1 << 20, 'q');
    ASSERT_TRUE(WriteSynced(dir / "big.dat", text));
    EXPECT_EQ(::test::ReadText(dir / "big.dat"), text);
    EXPECT_TRUE(SyncFile(dir / "big.dat"));
    EXPECT_TRUE(SyncFolder(dir.Path()));
    EXPECT_FALSE(SyncFile(dir / "missing.dat"));
}

}  // namespace
}  // namespace shared
