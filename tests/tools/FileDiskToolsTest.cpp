/*
 * Tests the file reading helpers against real files in a temporary folder that goes away with each
 * test. Files with a known byte pattern show that the right part is read, from the start or the
 * end and in one read or in chunks. Sparse files reach the 2 GiB limits without filling the disk.
 * Missing files, folders and fifos show what counts as unreadable, and a last table fixes which
 * paths are absolute.
 */
#include "tools/FileDiskTools.h"
#include "tests/support/RowNames.h"

#include "tests/tools/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The i / 251 term makes chunks distinguishable: i * 7 alone repeats every 256 bytes, so two
// swapped 64 KiB chunks would look the same. With it, bytes 65536 apart differ by 5 or 6.
std::string Bytes(std::size_t count) {
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// A file of `size` bytes that takes no room on disk.
std::string SparseFile(const TTempFolder& folder, const std::string& name, off_t size) {
    const std::string path = folder.Write(name, "");
    // Growing a file with truncate leaves a hole that reads as zero bytes. ADD_FAILURE is used
    // because an ASSERT macro cannot stand in a function that returns a value.
    if (::truncate(path.c_str(), size) != 0) ADD_FAILURE() << "cannot size " << path;
    return path;
}

class FileDiskToolsTest : public testing::Test {
protected:
    TTempFolder Folder;
};

TEST_F(FileDiskToolsTest, UnreadableFilesReadAsEmpty) {
    EXPECT_EQ(ReadFileToStr(Folder.Path("missing")), "");
    EXPECT_EQ(ReadFileToStr(Folder.Write("empty", "")), "");
    EXPECT_EQ(ReadFileToStr(Folder.Path("")), ""); // the folder itself
    const std::string fifo = Folder.Path("fifo");
    // Must be an ASSERT: without the fifo the path would be missing, which also reads as empty,
    // and the next check would prove nothing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadFileToStr(fifo), ""); // no size, and no hang waiting for a writer
}

// -1 keeps "no regular file" apart from an empty file, which has size 0; ReadFileToStr gives ""
// for both.
TEST_F(FileDiskToolsTest, DiskFileSizeIsMinusOneWithoutARegularFile) {
    EXPECT_EQ(DiskFileSize(Folder.Path("missing")), -1);
    EXPECT_EQ(DiskFileSize(Folder.Path("")), -1);
    EXPECT_EQ(DiskFileSize(Folder.Write("five", "12345")), 5);
    EXPECT_EQ(DiskFileSize(Folder.Write("empty", "")), 0);
}

TEST_F(FileDiskToolsTest, OpenFileSizeOfABadHandleIsMinusOne) {
    EXPECT_EQ(OpenFileSize(-1), -1);
    const std::string path = Folder.Write("three", "abc");
    const int handle = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(OpenFileSize(handle), 3);
    ::close(handle);
}

// One read of a 100 byte file: `Offset` and `Length` mark the part expected back. A `Limit` of
// zero or less means no limit, and one above the size is cut down to it.
struct TLimitCase {
    const char* Name;
    bool FromEnd;
    int64_t Limit;
    std::size_t Offset;
    std::size_t Length;
};

using TestSupport::PrintTo;

// Takes the parameter through WithParamInterface because the fixture is already a testing::Test;
// TestWithParam would bring in a second one.
class ReadLimitTest : public FileDiskToolsTest, public testing::WithParamInterface<TLimitCase> {};

TEST_P(ReadLimitTest, ReadsTheChosenPartOfA100ByteFile) {
    const std::string content = Bytes(100);
    const std::string path = Folder.Write("hundred", content);
    const TLimitCase& c = GetParam();
    EXPECT_EQ(ReadFileToStr(path, c.FromEnd, c.Limit), content.substr(c.Offset, c.Length));
}

// In "lastTen" the read starts at 100 - 10 = 90.
INSTANTIATE_TEST_SUITE_P(Table, ReadLimitTest,
                         testing::Values(TLimitCase{"firstTen", false, 10, 0, 10},
                                         TLimitCase{"lastTen", true, 10, 90, 10},
                                         TLimitCase{"limitZero", false, 0, 0, 100},
                                         TLimitCase{"limitMinusOne", false, -1, 0, 100},
                                         TLimitCase{"limitAboveSize", false, 1000, 0, 100},
                                         TLimitCase{"fromEndAboveSize", true, 1000, 0, 100},
                                         TLimitCase{"fromEndWhole", true, -1, 0, 100},
                                         TLimitCase{"exactSize", true, 100, 0, 100}),
                         TestSupport::RowName());

// The clamped amount decides between one read and 64 KiB chunks; both give the same bytes.
TEST_F(FileDiskToolsTest, SingleReadAndChunkedReadAgreeAtThe50MiBBoundary) {
    // The 3 extra bytes make the size no multiple of the chunk, so the full read has to end with a
    // short chunk.
    const std::string content = Bytes(static_cast<std::size_t>(SingleReadLimit + ChunkSize + 3));
    const std::string path = Folder.Write("large", content);
    // Compared inside EXPECT_TRUE, since a failing EXPECT_EQ would print both texts of some 50
    // MiB.
    EXPECT_TRUE(ReadFileToStr(path, false, SingleReadLimit) == content.substr(0, SingleReadLimit));
    EXPECT_TRUE(ReadFileToStr(path, false, SingleReadLimit + 1) ==
                content.substr(0, SingleReadLimit + 1));
    // From the end, this read starts at ChunkSize + 2, so its chunks do not line up with those of
    // a read from the start.
    EXPECT_TRUE(ReadFileToStr(path, true, SingleReadLimit + 1) ==
                content.substr(content.size() - SingleReadLimit - 1));
    EXPECT_TRUE(ReadFileToStr(path) == content);
}

TEST_F(FileDiskToolsTest, AmountsBeyondTheLongestStringReadAsEmpty) {
    // 2^31 is one more than the longest length, 2^31 - 1. The off_t matters: shifting a plain int
    // that far does not give this positive value.
    const std::string path = SparseFile(Folder, "huge", off_t{1} << 31);
    EXPECT_EQ(DiskFileSize(path), int64_t{1} << 31);
    EXPECT_EQ(ReadFileToStr(path), "");
    // The amount decides, not the file's size: 4 bytes at position 2^31 - 4 can still be read.
    EXPECT_EQ(ReadFileToStr(path, true, 4), std::string(4, '\0'));
}

TEST_F(FileDiskToolsTest, FileReadProblemNamesWhatStandsInTheWay) {
    EXPECT_EQ(FileReadProblem(Folder.Write("five", "12345")), "");
    EXPECT_EQ(FileReadProblem(Folder.Write("empty", "")), "");
    // The largest size still accepted, one byte below the refused one.
    EXPECT_EQ(FileReadProblem(SparseFile(Folder, "largest", (off_t{1} << 31) - 1)), "");
    EXPECT_EQ(FileReadProblem(SparseFile(Folder, "huge", off_t{1} << 31)),
              "File too large (2 GiB or more)");
    EXPECT_EQ(FileReadProblem(Folder.Path("missing")), "No such file or directory");
    const std::string fifo = Folder.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(FileReadProblem(fifo), ""); // opens at once; it merely has no size
}

TEST_F(FileDiskToolsTest, FromEndPositionsBeyondTheLongestStringReadAsEmpty) {
    const std::string path = SparseFile(Folder, "huger", off_t{1} << 32);
    // The start would be 2^32 - 4, beyond 2^31 - 1, so even 4 bytes are refused; from the front
    // the same file reads normally.
    EXPECT_EQ(ReadFileToStr(path, true, 4), "");
    EXPECT_EQ(ReadFileToStr(path, false, 4), std::string(4, '\0'));
}

TEST(FileExistsTest, TellsFilesFromFoldersAndNothing) {
    const TTempFolder folder;
    EXPECT_TRUE(FileExists(folder.Write("file", "x")));
    EXPECT_FALSE(FileExists(folder.Path("")));
    EXPECT_FALSE(FileExists(folder.Path("missing")));
    EXPECT_FALSE(FileExists(""));
}

struct TPathCase {
    const char* Name;
    std::string Path;
    bool Absolute;
};

class IsAbsolutePathTest : public testing::TestWithParam<TPathCase> {};

TEST_P(IsAbsolutePathTest, Recognises) {
    EXPECT_EQ(IsAbsolutePath(GetParam().Path), GetParam().Absolute);
}

// Only a leading '/' makes a path absolute. Drive letters and backslashes are ordinary name
// characters here, so those rows are relative.
INSTANTIATE_TEST_SUITE_P(Table, IsAbsolutePathTest,
                         testing::Values(TPathCase{"empty", "", false},
                                         TPathCase{"oneByte", "a", false},
                                         TPathCase{"slash", "/", true},
                                         TPathCase{"rooted", "/usr/share", true},
                                         TPathCase{"singleBackslash", "\\dir\\file", false},
                                         TPathCase{"twoBackslashes", "\\\\server\\share", false},
                                         TPathCase{"driveLetter", "c:\\dir", false},
                                         TPathCase{"relative", "dir/file", false},
                                         TPathCase{"dotRelative", "./file", false}),
                         TestSupport::RowName());

} // namespace
