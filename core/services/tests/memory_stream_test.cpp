// The read-only stream over bytes that picture decoders read: it never reaches past the
// end of its bytes, however a reader seeks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/services/memory_stream.h"

namespace {

// Seeks by move from origin, checks the result against expected and returns the position the
// stream reported. Callers of a refused seek ignore that result.
std::uint64_t seek(IStream* stream, std::int64_t move, DWORD origin, HRESULT expected = S_OK) {
  LARGE_INTEGER by{};
  by.QuadPart = move;
  ULARGE_INTEGER at{};
  EXPECT_EQ(stream->Seek(by, origin, &at), expected);
  return at.QuadPart;
}

std::vector<std::uint8_t> read(IStream* stream, ULONG count) {
  // The buffer and got start with filler values, so a Read that writes neither shows as wrong
  // bytes or a wrong count.
  std::vector<std::uint8_t> buffer(count, 0xEE);
  ULONG got = 0xDEAD;
  EXPECT_EQ(stream->Read(buffer.data(), count, &got), S_OK);
  // Trimming to got keeps only the bytes Read reported.
  buffer.resize(got);
  return buffer;
}

TEST(StreamOnBytes, SeeksAndReadsPastTheEndAnswerAsTheEnd) {
  std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5};
  const core::ComPtr<IStream> stream = core::StreamOnBytes(bytes);
  ASSERT_TRUE(stream);
  // Zeroing the caller's vector after the stream is made leaves the reads below still seeing 1 to
  // 5.
  bytes.assign(5, 0);  // the stream keeps its own copy
  EXPECT_EQ(read(stream.Get(), 2), (std::vector<std::uint8_t>{1, 2}));
  // Asking for 100 bytes with 3 left returns those 3 with S_OK, and a further read returns none.
  EXPECT_EQ(read(stream.Get(), 100), (std::vector<std::uint8_t>{3, 4, 5}));
  EXPECT_TRUE(read(stream.Get(), 1).empty());

  struct Case {
    std::int64_t move;
    DWORD origin;
    std::uint64_t lands;
  };
  // A SET far past the 5 bytes, even by the largest offset, lands at 5. So does a CUR by the
  // largest offset and an END plus 1. An END minus 2 lands at 3.
  for (const Case& c :
       {Case{0x7FFF0000, STREAM_SEEK_SET, 5}, Case{-1, STREAM_SEEK_SET, 5},
        Case{0x7FFFFFFFFFFFFFFF, STREAM_SEEK_SET, 5}, Case{3, STREAM_SEEK_SET, 3},
        Case{0x7FFFFFFFFFFFFFFF, STREAM_SEEK_CUR, 5}, Case{1, STREAM_SEEK_END, 5}, Case{-2, STREAM_SEEK_END, 3}}) {
    SCOPED_TRACE(c.move);
    // A seek before the start is refused and leaves the position where it was.
    if (c.move < 0 && c.origin == STREAM_SEEK_SET) {
      // Position 5 is set first so that, after the refused seek, the position check below finds
      // the case's 5 unchanged.
      seek(stream.Get(), 5, STREAM_SEEK_SET);
      seek(stream.Get(), c.move, c.origin, STG_E_INVALIDFUNCTION);
    } else {
      EXPECT_EQ(seek(stream.Get(), c.move, c.origin), c.lands);
    }
    EXPECT_EQ(seek(stream.Get(), 0, STREAM_SEEK_CUR), c.lands);
    // A read of 8 from the landing point gets 5 - lands bytes: none at 5, two at 3.
    EXPECT_EQ(read(stream.Get(), 8).size(), 5 - c.lands);
  }
  // Moving 6 back from the end of 5 bytes would go before the start, so it is refused.
  seek(stream.Get(), -6, STREAM_SEEK_END, STG_E_INVALIDFUNCTION);
}

TEST(StreamOnBytes, IsReadOnlyAndClonesShareTheBytes) {
  const std::vector<std::uint8_t> bytes = {9, 8, 7};
  const core::ComPtr<IStream> stream = core::StreamOnBytes(bytes);
  ASSERT_TRUE(stream);
  ULONG written = 1;
  // Write is refused and written is set to 0, replacing the 1 it held.
  EXPECT_EQ(stream->Write(bytes.data(), 3, &written), STG_E_ACCESSDENIED);
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(stream->SetSize(ULARGE_INTEGER{}), STG_E_ACCESSDENIED);
  STATSTG stat{};
  ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 3u);

  // Position 1 before cloning shows the clone starts at the source's position.
  seek(stream.Get(), 1, STREAM_SEEK_SET);
  core::ComPtr<IStream> clone;
  ASSERT_EQ(stream->Clone(&clone), S_OK);
  EXPECT_EQ(read(clone.Get(), 8), (std::vector<std::uint8_t>{8, 7}));
  EXPECT_EQ(read(stream.Get(), 8), (std::vector<std::uint8_t>{8, 7})) << "each keeps its own position";

  // Copying to a growing stream hands over what is left, no more.
  const core::ComPtr<IStream> target = core::StreamOnBytes({});
  ASSERT_TRUE(target);
  seek(stream.Get(), 2, STREAM_SEEK_SET);
  ULARGE_INTEGER wanted{};
  wanted.QuadPart = 100;
  ULARGE_INTEGER copied{};
  // From position 2 of 3 bytes one remains, so a request for 100 copies 1 and the empty target
  // grows to size 1.
  ASSERT_EQ(stream->CopyTo(target.Get(), wanted, &copied, nullptr), S_OK);
  EXPECT_EQ(copied.QuadPart, 1u);
  ASSERT_EQ(target->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 1u);
}

}  // namespace
