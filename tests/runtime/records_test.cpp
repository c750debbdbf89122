// Unformatted sequential record files, checked against files gfortran wrote
// (tests/fixtures/records, with the .f90 programs that made them).
#include "runtime/records.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "runtime/farray.hpp"

namespace {

namespace fs = std::filesystem;
using runtime::RecordBuilder;
using runtime::RecordParser;
using runtime::RecordReader;
using runtime::RecordWriter;
namespace status = runtime::record_status;
// Typed as a 32-bit integer so that it can share a braced list with plain int limits, as in {7,
// max_sub_all}, whose elements must have one type.
constexpr std::int32_t max_sub_all = runtime::max_subrecord_length;

// The trailing slash is part of the value, so a fixture's file name is appended directly.
const std::string fixtures = std::string(KSTRV_FIXTURES) + "/records/";

// Reads through stream buffer iterators, which do not skip white space, from a stream opened in
// binary mode. A file that cannot be opened gives an empty vector, so comparing it with a file
// that has content fails.
std::vector<std::byte> file_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::vector<char> c((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> b(c.size());
  for (std::size_t i = 0; i < c.size(); ++i) b[i] = static_cast<std::byte>(c[i]);
  return b;
}

// Opening the stream truncates an existing file, so a test can reuse one name. The stream closes
// on return, and the bytes can then be read back through another handle.
void put_file(const fs::path& p, const std::vector<unsigned char>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Builds the payload alone, four bytes per integer, without length markers: ints({11, 12}) is 8
// bytes. The writer adds the markers, and the reader strips them before the comparison.
std::vector<std::byte> ints(std::initializer_list<std::int32_t> v) {
  RecordBuilder b;
  for (std::int32_t x : v) b << x;
  return b.bytes();
}

class Records : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart, and the clock value
    // keeps the tests within one process apart.
    dir_ = fs::temp_directory_path() /
           ("kstrv_records_" + std::to_string(::getpid()) + "_" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir_);
  }
  // Runs after a failed ASSERT too, since that only returns from the test body, so the directory
  // does not outlive the test.
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

// The records mixed.f90 writes.
std::vector<RecordBuilder> mixed_records() {
  // Five records, of which r[2] is left untouched below: the file holds an empty record in the
  // middle.
  std::vector<RecordBuilder> r(5);
  // The fields take 4 + 8 + 4 + 8 + 4 + 8 = 36 bytes with no padding between them, the size the
  // reading test expects after its rewind. The 7 letters of the name are blank-filled to 8.
  r[0] << std::int32_t{42} << std::int64_t{-1234567890123} << 1.5f << 3.141592653589793
       << runtime::logical4(true) << runtime::fstr<8>("KESTROV");
  // Subscripts start at 1, as in Fortran, and the value spells its own position: grid(2, 3) is 23.
  // A transposed or shifted element therefore shows at once.
  runtime::farray<std::int32_t, 2> grid(2, 3);
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 2; ++i) grid(i, j) = 10 * i + j;
  const std::array<double, 4> profile{0.5, -1.25, 1.0e300, -2.0e-300};
  r[1].put_array(grid.span()).put_array(std::span<const double>(profile));
  r[3] << runtime::fstr<12>("flow section") << runtime::logical4(false) << std::int32_t{-7};
  const std::array<float, 3> small{-0.25f, 1.0e10f, 3.0e-38f};
  r[4].put_array(std::span<const float>(small));
  return r;
}

}  // namespace

TEST_F(Records, ReadsEveryValueOfTheGfortranFile) {
  RecordReader in;
  ASSERT_EQ(in.open(fixtures + "mixed.bin"), status::ok) << in.message();
  std::vector<std::byte> rec;

  ASSERT_EQ(in.read(rec), status::ok) << in.message();
  {
    RecordParser p(rec);
    std::int32_t i4 = 0;
    std::int64_t i8 = 0;
    float r4 = 0;
    double r8 = 0;
    runtime::logical4 l;
    runtime::fstr<8> name;
    // The gets must follow the order in which the fields were written, as each takes its bytes
    // from the front of what remains. The && chain stops at the first that fails.
    ASSERT_TRUE(p.get(i4) && p.get(i8) && p.get(r4) && p.get(r8) && p.get(l) && p.get(name));
    EXPECT_EQ(i4, 42);
    EXPECT_EQ(i8, -1234567890123);
    EXPECT_EQ(r4, 1.5f);
    EXPECT_EQ(r8, 3.141592653589793);
    EXPECT_TRUE(l);
    EXPECT_EQ(name.str(), "KESTROV ");
    // Nothing left over proves that the types read add up to the whole record, so a field read
    // with too small a size would show here.
    EXPECT_EQ(p.remaining(), 0u);
  }

  ASSERT_EQ(in.read(rec), status::ok);
  {
    RecordParser p(rec);
    runtime::farray<std::int32_t, 2> grid(2, 3);
    std::array<double, 4> profile{};
    ASSERT_TRUE(p.get_array(grid.span()) && p.get_array(std::span<double>(profile)));
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 2; ++i) EXPECT_EQ(grid(i, j), 10 * i + j) << i << ',' << j;
    EXPECT_EQ(profile, (std::array<double, 4>{0.5, -1.25, 1.0e300, -2.0e-300}));
    EXPECT_EQ(p.remaining(), 0u);
  }

  ASSERT_EQ(in.read(rec), status::ok);
  // The vector still held the previous record before this read, so an empty record has to clear it
  // and not merely report success.
  EXPECT_TRUE(rec.empty());

  ASSERT_EQ(in.read(rec), status::ok);
  {
    RecordParser p(rec);
    std::array<char, 12> title{};
    // Starts as true, the opposite of the stored value, so the check below fails if get leaves it
    // alone.
    runtime::logical4 l(true);
    std::int32_t k = 0;
    // The CharField is a temporary, but it refers to the storage of title, which is where the
    // characters arrive.
    ASSERT_TRUE(p.get(runtime::CharField{title.data(), title.size()}) && p.get(l) && p.get(k));
    EXPECT_EQ(std::string(title.data(), title.size()), "flow section");
    EXPECT_FALSE(l);
    EXPECT_EQ(k, -7);
  }

  ASSERT_EQ(in.read(rec), status::ok);
  {
    RecordParser p(rec);
    std::array<float, 3> small{};
    ASSERT_TRUE(p.get_array(std::span<float>(small)));
    EXPECT_EQ(small, (std::array<float, 3>{-0.25f, 1.0e10f, 3.0e-38f}));
  }

  EXPECT_EQ(in.read(rec), status::end_of_file);
  // A second read at the end gives the same answer: the state holds until the rewind below.
  EXPECT_EQ(in.read(rec), status::end_of_file);

  in.rewind();
  ASSERT_EQ(in.read(rec), status::ok);
  EXPECT_EQ(rec.size(), 36u);
}

TEST_F(Records, WritesTheGfortranFileByteForByte) {
  const std::string out = path("mixed.bin");
  RecordWriter w;
  ASSERT_EQ(w.open(out), status::ok) << w.message();
  for (const RecordBuilder& r : mixed_records()) ASSERT_EQ(w.write(r), status::ok) << w.message();
  // Small records can sit in the writer's buffer until the close, so the file is compared only
  // after it.
  ASSERT_EQ(w.close(), status::ok) << w.message();
  EXPECT_EQ(file_bytes(out), file_bytes(fixtures + "mixed.bin"));
}

TEST_F(Records, OpenReplacesAnExistingFile) {
  const std::string out = path("replaced.bin");
  // The old content is longer than the 12 bytes written next, so a tail left over from it would
  // show in the file size.
  put_file(out, std::vector<unsigned char>(100, 0xab));
  RecordWriter w;
  ASSERT_EQ(w.open(out), status::ok);
  ASSERT_EQ(w.write(ints({5})), status::ok);
  ASSERT_EQ(w.close(), status::ok);
  // A 4-byte marker, 4 bytes of payload and another 4-byte marker.
  EXPECT_EQ(fs::file_size(out), 12u);
}

// subrecords.bin was written with the maximum sub-record length lowered to 8.
TEST_F(Records, SubRecordsMatchGfortran) {
  const std::vector<std::vector<std::byte>> expected = {ints({1, 2, 3, 4, 5}), ints({11, 12}),
                                                        ints({21, 22, 23, 24}), {}, ints({7})};
  RecordReader in;
  ASSERT_EQ(in.open(fixtures + "subrecords.bin"), status::ok) << in.message();
  std::vector<std::byte> rec;
  for (const auto& e : expected) {
    ASSERT_EQ(in.read(rec), status::ok) << in.message();
    EXPECT_EQ(rec, e);
  }
  EXPECT_EQ(in.read(rec), status::end_of_file);

  const std::string out = path("subrecords.bin");
  // With a limit of 8, the 20-byte record is split into 8 + 8 + 4 and the 16-byte one into 8 + 8,
  // while the 8-byte one stays whole: a length equal to the limit is not split.
  RecordWriter w(8);
  ASSERT_EQ(w.open(out), status::ok);
  for (const auto& e : expected) ASSERT_EQ(w.write(e), status::ok);
  ASSERT_EQ(w.close(), status::ok);
  EXPECT_EQ(file_bytes(out), file_bytes(fixtures + "subrecords.bin"));
}

// Every length around the sub-record boundaries reads back whole.
TEST_F(Records, SubRecordsRoundTripAtEveryLength) {
  const std::string out = path("lengths.bin");
  std::vector<std::vector<std::byte>> recs;
  for (std::size_t n = 0; n <= 10; ++n) {
    std::vector<std::byte> r(n);
    // The high half of the byte is the record's length and the low half the position, so a lost,
    // repeated or misplaced byte is recognisable. The largest value, 10 * 16 + 9 = 169, still
    // fits.
    for (std::size_t i = 0; i < n; ++i) r[i] = static_cast<std::byte>(n * 16 + i);
    recs.push_back(r);
  }
  RecordWriter w(3);
  ASSERT_EQ(w.open(out), status::ok);
  for (const auto& r : recs) ASSERT_EQ(w.write(r), status::ok);
  ASSERT_EQ(w.close(), status::ok);
  // Records of n bytes take ceil(n / 3) sub-records (one for an empty record).
  std::uint64_t size = 0;
  // Two 4-byte markers frame each sub-record, and (n + 2) / 3 rounds up in integer arithmetic. For
  // n = 10 that is 10 + 8 * 4 = 42 bytes; the sum over all lengths is 239.
  for (std::size_t n = 0; n <= 10; ++n) size += n + 8 * std::max<std::size_t>(1, (n + 2) / 3);
  EXPECT_EQ(fs::file_size(out), size);

  RecordReader in;
  ASSERT_EQ(in.open(out), status::ok);
  std::vector<std::byte> rec;
  for (const auto& r : recs) {
    ASSERT_EQ(in.read(rec), status::ok) << in.message();
    EXPECT_EQ(rec, r);
  }
  EXPECT_EQ(in.read(rec), status::end_of_file);
}

TEST_F(Records, DamagedFramesAreErrorsNamingTheFile) {
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  const std::vector<unsigned char> good = {4, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0};
  // Markers are little-endian signed 32-bit lengths, so fc ff ff ff is -4. A negative leading
  // marker means that the record continues in the next sub-record, a negative trailing one that it
  // continues an earlier one. A sound pair of 4-byte pieces thus has the markers -4, 4 and then 4,
  // -4. The most negative marker is a case of its own because its magnitude does not fit in 32
  // signed bits.
  const std::vector<Case> cases = {
      {"lengths disagree", {4, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0}},
      {"trailing marker missing", {4, 0, 0, 0, 1, 0, 0, 0}},
      {"record runs past the end", {0x40, 0, 0, 0, 1, 0, 0, 0, 0x40, 0, 0, 0}},
      {"largest length in a small file", {0xff, 0xff, 0xff, 0x7f, 0, 0, 0, 0}},
      {"partial marker", {2, 0}},
      {"negative trailing marker on a single frame", {4, 0, 0, 0, 1, 0, 0, 0, 0xfc, 0xff, 0xff, 0xff}},
      {"continued record ends with the file", {0xfc, 0xff, 0xff, 0xff, 1, 0, 0, 0, 4, 0, 0, 0}},
      {"first sub-record's trailing marker negative",
       {0xfc, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0xfc, 0xff, 0xff, 0xff, 4, 0, 0, 0, 2, 0, 0, 0, 0xfc, 0xff, 0xff, 0xff}},
      {"later sub-record's trailing marker positive",
       {0xfc, 0xff, 0xff, 0xff, 1, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0}},
      {"sub-record runs past the end",
       {0xfc, 0xff, 0xff, 0xff, 1, 0, 0, 0, 4, 0, 0, 0, 0x40, 0, 0, 0, 2, 0, 0, 0}},
      {"most negative marker", {0, 0, 0, 0x80, 1, 0, 0, 0, 0, 0, 0, 0x80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = path("damaged.bin");
    std::vector<unsigned char> bytes = good;  // a good record first: it still reads
    bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
    put_file(file, bytes);
    RecordReader in;
    ASSERT_EQ(in.open(file), status::ok);
    std::vector<std::byte> rec;
    ASSERT_EQ(in.read(rec), status::ok);
    EXPECT_EQ(rec, ints({1}));
    EXPECT_EQ(in.read(rec), status::damaged);
    EXPECT_NE(in.message().find(file), std::string::npos) << in.message();
    EXPECT_EQ(in.read(rec), status::damaged) << "the damaged record stays where it is";
  }
}

TEST_F(Records, OpenFailuresNameTheFile) {
  RecordReader in;
  const std::string missing = path("missing.bin");
  // Only the sign of the code is checked, not a particular value.
  EXPECT_GT(in.open(missing), 0);
  EXPECT_NE(in.message().find(missing), std::string::npos);
  EXPECT_FALSE(fs::exists(missing)) << "reading must never create the file";
  std::vector<std::byte> rec;
  EXPECT_GT(in.read(rec), 0);

  // Linux lets a directory be opened for reading and fails only when data is read, so a successful
  // system open does not by itself prove a usable file.
  EXPECT_GT(in.open(dir_.string()), 0);
  EXPECT_NE(in.message().find(dir_.string()), std::string::npos);

  RecordWriter w;
  const std::string nowhere = path("no/such/dir/out.bin");
  EXPECT_GT(w.open(nowhere), 0);
  EXPECT_NE(w.message().find(nowhere), std::string::npos);
  EXPECT_GT(w.write(ints({1})), 0);
}

// A full disk shows at the write that overflows the buffer, or at the close.
TEST_F(Records, FullDiskIsAFailedWrite) {
  // On Linux this device accepts an open but fails writes with "no space left", which stands in
  // for a full disk.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  {
    RecordWriter w;
    ASSERT_EQ(w.open("/dev/full"), status::ok);
    EXPECT_EQ(w.write(ints({1})), status::ok);  // still in the buffer
    // The 12 bytes reach the device only now, so a caller that ignores the result of close would
    // miss the loss.
    EXPECT_GT(w.close(), 0);
    EXPECT_NE(w.message().find("/dev/full"), std::string::npos) << w.message();
  }
  {
    RecordWriter w;
    ASSERT_EQ(w.open("/dev/full"), status::ok);
    const std::vector<std::byte> big(1 << 20);
    EXPECT_GT(w.write(big), 0);
    EXPECT_NE(w.message().find("/dev/full"), std::string::npos) << w.message();
    // The failure is remembered: even a record small enough for the buffer is refused afterwards.
    EXPECT_GT(w.write(ints({1})), 0);
    EXPECT_GT(w.close(), 0) << "a close after a failed write is not a success";
  }
}

// Records on both sides of the reader's 1 MiB buffer: straddling its end,
// larger than it, and a damaged one far into the file.
TEST_F(Records, RecordsAcrossTheReadBufferReadWhole) {
  const std::string file = path("large.bin");
  std::vector<std::vector<std::byte>> recs;
  // Unsplit, the first record takes 1008 bytes with its markers. The second one's payload then
  // runs from byte 1012 to 1048578, two bytes past the 1 MiB mark at 1048576.
  for (const std::size_t n : {std::size_t{1000}, std::size_t{(1u << 20) - 1010}, std::size_t{20},
                              std::size_t{3u << 20}, std::size_t{0}, std::size_t{1u << 20}, std::size_t{7}}) {
    std::vector<std::byte> r(n);
    // The pattern repeats after 251 bytes, a prime, so data displaced by a power of two, such as a
    // buffer size, does not match. Adding n makes records of different lengths start differently.
    for (std::size_t i = 0; i < n; ++i) r[i] = static_cast<std::byte>((i * 7 + n) % 251);
    recs.push_back(r);
  }
  // The second limit splits the large records as well: the 3 MiB one needs 11 sub-records, so
  // markers fall inside the stretch that crosses the buffer.
  for (const std::int32_t max_sub : {max_sub_all, 300000}) {
    SCOPED_TRACE(max_sub);
    RecordWriter w(max_sub);
    ASSERT_EQ(w.open(file), status::ok);
    for (const auto& r : recs) ASSERT_EQ(w.write(r), status::ok);
    ASSERT_EQ(w.close(), status::ok) << w.message();
    RecordReader in;
    ASSERT_EQ(in.open(file), status::ok);
    std::vector<std::byte> rec;
    // The rewind is in the loop step, so the second pass starts after an end of file, with a
    // buffer that holds the end of the file.
    for (int pass = 0; pass < 2; ++pass, in.rewind()) {
      for (const auto& r : recs) {
        ASSERT_EQ(in.read(rec), status::ok) << in.message();
        ASSERT_EQ(rec, r);
      }
      EXPECT_EQ(in.read(rec), status::end_of_file);
    }
  }
  // Cut inside the 3 MiB record: the records before it read, it is damaged
  // and stays so.
  const std::vector<std::byte> whole = file_bytes(file);
  // The file is the one from the last loop round, with sub-records of up to 300000 bytes. The
  // records after the 3 MiB one take little more than 1 MiB, so dropping 2 MiB removes them and
  // almost 1 MiB of that record.
  std::vector<unsigned char> cut(whole.size() - (2u << 20));
  std::memcpy(cut.data(), whole.data(), cut.size());
  put_file(file, cut);
  RecordReader in;
  ASSERT_EQ(in.open(file), status::ok);
  std::vector<std::byte> rec;
  for (int k = 0; k < 3; ++k) ASSERT_EQ(in.read(rec), status::ok) << in.message();
  EXPECT_EQ(in.read(rec), status::damaged);
  EXPECT_NE(in.message().find(file), std::string::npos) << in.message();
  EXPECT_EQ(in.read(rec), status::damaged);
}

// Appended records, whole or in pieces, are framed as written ones, and
// the first failure is reported with the file's name.
TEST_F(Records, AppendedRecordsAreFramedAsWrittenOnes) {
  // The lengths sit around the limit of 7: empty, below it, equal to it, one above (7 + 1) and
  // several pieces long (7 + 7 + 6).
  const std::vector<std::string> records{"", "abc", "1234567", "12345678", std::string(20, 'x'), "z"};
  const auto as_bytes = [](const std::string& r) { return std::as_bytes(std::span(r.data(), r.size())); };
  for (const std::int32_t max_sub : {7, max_sub_all}) {
    SCOPED_TRACE(max_sub);
    RecordWriter w(max_sub);
    ASSERT_EQ(w.open(path("want")), status::ok);
    // The results are not checked one by one, because a failed write also makes the close below
    // fail.
    for (const std::string& r : records) w.write(as_bytes(r));
    ASSERT_EQ(w.close(), status::ok);
    // The first record written, the next whole, the others in pieces of 3.
    ASSERT_EQ(w.open(path("got")), status::ok);
    w.write(as_bytes(records[0]));
    ASSERT_EQ(w.close(), status::ok);
    // Appending starts behind the empty record just written, so "got" can match "want" only if
    // existing content is kept.
    RecordWriter a(max_sub);
    ASSERT_EQ(a.open(path("got"), RecordWriter::Mode::append), status::ok);
    a.write(as_bytes(records[1]));
    for (std::size_t k = 2; k < records.size(); ++k) {
      // The full length is given up front because the leading marker comes before the payload.
      // Pieces need not match sub-records: with a limit of 7, the third piece covers bytes 6 to 8
      // and crosses the boundary.
      a.begin(static_cast<std::int64_t>(records[k].size()));
      for (std::size_t p = 0; p < records[k].size(); p += 3)
        a.put(records[k].data() + p, std::min<std::size_t>(3, records[k].size() - p));
      a.end();
    }
    ASSERT_EQ(a.close(), status::ok) << a.message();
    EXPECT_EQ(file_bytes(path("got")), file_bytes(path("want")));
  }

  RecordWriter a;
  const std::string nowhere = path("no/such/dir/out.bin");
  EXPECT_GT(a.open(nowhere, RecordWriter::Mode::append), 0);
  EXPECT_NE(a.message().find(nowhere), std::string::npos) << a.message();
  EXPECT_GT(a.write(ints({1})), 0);
  // The close reports the failed open too, so checking only the last call is enough to notice it.
  EXPECT_GT(a.close(), 0);
  // A record given shorter than begun fails the file.
  ASSERT_EQ(a.open(path("short"), RecordWriter::Mode::append), status::ok);
  // The same writer failed above, so the successful open shows that a new file starts without the
  // old error. Here 8 bytes are announced and 3 given.
  a.begin(8);
  a.put("abc", 3);
  a.end();
  EXPECT_GT(a.close(), 0);
  EXPECT_NE(a.message().find(path("short")), std::string::npos) << a.message();
  if (fs::exists("/dev/full")) {
    ASSERT_EQ(a.open("/dev/full", RecordWriter::Mode::append), status::ok);
    a.write(ints({1}));
    EXPECT_GT(a.close(), 0);
    EXPECT_NE(a.message().find("/dev/full"), std::string::npos) << a.message();
  }
}

TEST(RecordParser, ReadingPastTheEndFailsAndTakesNothing) {
  const std::vector<std::byte> rec = ints({9});
  RecordParser p(rec);
  std::int64_t i8 = 0;
  EXPECT_FALSE(p.get(i8));
  // The failed 8-byte read must leave the position alone: the 4 bytes are still there for the
  // integer read next.
  EXPECT_EQ(p.remaining(), 4u);
  std::int32_t i4 = 0;
  EXPECT_TRUE(p.get(i4));
  EXPECT_EQ(i4, 9);
  runtime::fstr<1> c;
  // With the record used up exactly, even a single character is too much.
  EXPECT_FALSE(p.get(c));

  const std::vector<std::byte> empty;
  RecordParser e(empty);
  EXPECT_EQ(e.remaining(), 0u);
  EXPECT_FALSE(e.get(i4));
}
