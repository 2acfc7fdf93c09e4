// Ogg Vorbis headers that libvorbis takes at open but then divides by zero
// on, or never finishes with, are refused before anything is decoded, in
// every link; the files of real encoders are not, and decode as before.
#include <SDL.h>
#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/sound_control.h"
#include "kit/kit.h"
#include "kit/log.h"
#include "kit/sdl/sound/sound_source.h"
#include "kit/sdl/sound/vorbis_setup_check.h"
#include "file_bytes.h"
#include "sdl_fixture.h"
#include "sound_file_bytes.h"
#include "sound_folders.h"
#include "vorbis_setup_bytes.h"

namespace kit::testing {
namespace {

using Fault = VorbisHeaderFault;

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(TAVRINEK_SOURCE_DIR) + "/tests/fixtures/sound/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const char* const kFixtures[] = {"damaged_96k_crashes_on_loop.ogg", "crafted_residue0_books_of_dimension_0.ogg"};

std::string Identification(int channels, uint32_t rate, int shortBlock, int longBlock) {
  VorbisBits b;
  b.Put(1, 8);
  b.Text("vorbis");
  b.Put(0, 32);
  b.Put(static_cast<uint32_t>(channels), 8);
  b.Put(rate, 32);
  for (int i = 0; i < 3; ++i) b.Put(0, 32);
  b.Put(static_cast<uint32_t>(shortBlock), 4);
  b.Put(static_cast<uint32_t>(longBlock), 4);
  b.Put(1, 1);
  return b.bytes();
}

Fault Check(const std::string& identification, const std::string& setup) {
  return CheckVorbisHeaders(reinterpret_cast<const unsigned char*>(identification.data()), identification.size(),
                            reinterpret_cast<const unsigned char*>(setup.data()), setup.size());
}

// Whether the kit opens the bytes as Ogg Vorbis; if so, and `expected`,
// what its source gives read through. A source that was to be refused is
// never read: without the check, some of them never finish.
bool Opens(const std::string& bytes, bool expected, std::vector<int16_t>* samples = nullptr) {
  SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  std::unique_ptr<SoundSource> source = OpenSoundSource(file, SoundType::kOggVorbis, 600);
  const bool opened = source != nullptr;
  if (opened && expected && samples) {
    std::vector<int16_t> block(4096);
    for (int got; (got = source->Read(block.data(), 8192)) > 0;) {
      samples->insert(samples->end(), block.begin(), block.begin() + got / 2);
    }
  }
  source.reset();
  SDL_RWclose(file);
  return opened;
}

// What libvorbisfile alone gives for the bytes, read through as the kit
// reads them.
std::vector<int16_t> LibvorbisfileSamples(const std::string& bytes) {
  SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  const ov_callbacks callbacks{
      [](void* buffer, size_t size, size_t count, void* f) {
        return SDL_RWread(static_cast<SDL_RWops*>(f), buffer, size, count);
      },
      [](void* f, ogg_int64_t offset, int whence) {
        return SDL_RWseek(static_cast<SDL_RWops*>(f), offset, whence) < 0 ? -1 : 0;
      },
      nullptr, [](void* f) { return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(f))); }};
  OggVorbis_File vorbis;
  std::vector<int16_t> out;
  if (ov_open_callbacks(file, &vorbis, nullptr, 0, callbacks) == 0) {
    std::vector<int16_t> block(4096);
    int link = 0;
    for (long got; (got = ov_read(&vorbis, reinterpret_cast<char*>(block.data()), 8192,
                                   SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &link)) > 0;) {
      out.insert(out.end(), block.begin(), block.begin() + got / 2);
    }
    ov_clear(&vorbis);
  }
  SDL_RWclose(file);
  return out;
}

TEST(VorbisHeadersTest, ASetupIsRefusedForABookThatLibvorbisDividesByOrNeverFinishes) {
  const VorbisBookBits classes{1, {1, 1}, 0};
  const VorbisBookBits values{2, {1, 1}, 2};
  const VorbisBookBits noDimension{0, {1, 1}, 2};
  const auto withBooks = [](std::vector<VorbisBookBits> books, std::vector<VorbisFloorBits> floors = {{}},
                            std::vector<VorbisResidueBits> residues = {{}}) {
    return VorbisSetupHeader({std::move(books), std::move(floors), std::move(residues)});
  };
  const auto withLengths = [&](std::vector<int> lengths) { return withBooks({{1, std::move(lengths), 0}}); };
  const std::string smallest = withBooks({classes});
  const struct {
    const char* what;
    std::string setup;
    Fault fault;
  } cases[] = {
      {"the smallest setup", smallest, Fault::kNone},
      {"a residue with a value book", withBooks({classes, values}, {{}}, {{0, 0, {1}}}), Fault::kNone},
      // The crafted fixture: a residue of type 0 divides each partition by
      // its value book's dimension.
      {"a residue of type 0 with a value book of dimension 0", withBooks({classes, noDimension}, {{}}, {{0, 0, {1}}}),
       Fault::kResidueBookWithoutDimension},
      {"a residue of type 1 with a value book of dimension 0", withBooks({classes, noDimension}, {{}}, {{1, 0, {1}}}),
       Fault::kResidueBookWithoutDimension},
      {"a residue of type 2 with a value book of dimension 0, in its second pass",
       withBooks({classes, values, noDimension}, {{}}, {{2, 0, {1, 2}}}), Fault::kResidueBookWithoutDimension},
      {"a second residue, that no mapping uses, with a value book of dimension 0",
       withBooks({classes, values, noDimension}, {{}}, {{0, 0, {1}}, {0, 0, {2}}}),
       Fault::kResidueBookWithoutDimension},
      {"a residue with a class book of dimension 0", withBooks({{0, {1, 1}, 0}}), Fault::kResidueBookWithoutDimension},
      {"books of dimension 0 used only by floor 1", withBooks({classes, noDimension, {0, {1, 1}, 0}}, {{1, {1, 2}}}),
       Fault::kNone},
      {"a book of dimension 0 that nothing uses", withBooks({classes, noDimension}), Fault::kNone},
      {"floor 0 with a book of dimension 2", withBooks({classes, values}, {{0, {1}}}), Fault::kNone},
      {"floor 0 with a book of dimension 0", withBooks({classes, noDimension}, {{0, {1}}}),
       Fault::kFloorBookWithoutDimension},
      // Its values per dimension are searched for without end.
      {"a type 1 lookup of dimension 0 that nothing uses", withBooks({classes, {0, {1, 1}, 1}}),
       Fault::kLookupWithoutDimension},
      {"a type 1 lookup of dimension 0 with no entry used", withBooks({classes, {0, {0, 0}, 1}}), Fault::kNone},
      {"a type 1 lookup of dimension 3", withBooks({classes, {3, std::vector<int>(8, 3), 1}}), Fault::kNone},
      // The damaged fixture: the decoder fails to start, and the next start,
      // after a seek, finds its books half built.
      {"codeword lengths 1 and 2", withLengths({1, 2}), Fault::kIncompleteCode},
      {"codeword lengths 1, 1 and 1", withLengths({1, 1, 1}), Fault::kIncompleteCode},
      {"codeword lengths 1, 2, 3 and 3", withLengths({1, 2, 3, 3}), Fault::kNone},
      {"codeword lengths 1, 2, 3 and 3 among unused entries", withLengths({0, 3, 1, 0, 2, 3}), Fault::kNone},
      {"one entry of length 1", withLengths({1}), Fault::kNone},
      {"one entry of length 2", withLengths({2}), Fault::kIncompleteCode},
      {"no entry used", withLengths({0, 0, 0}), Fault::kNone},
      {"the smallest setup cut short", smallest.substr(0, smallest.size() - 1), Fault::kMalformed},
  };
  const std::string identification = Identification(2, 44100, 13, 13);
  for (const auto& c : cases) {
    EXPECT_EQ(Check(identification, c.setup), c.fault) << c.what;
    // A setup refused is a file that does not open; one taken plays.
    std::vector<int16_t> samples;
    const bool taken = c.fault == Fault::kNone;
    EXPECT_EQ(Opens(VorbisWithSetup(c.setup, 2, 44100, 30000), taken, &samples), taken) << c.what;
    if (taken) {
      EXPECT_EQ(samples, std::vector<int16_t>(60000, 0)) << c.what;
    }
  }
}

TEST(VorbisHeadersTest, AnIdentificationIsRefusedAsLibvorbisRefusesIt) {
  const std::string setup = VorbisSetupHeader({});
  EXPECT_EQ(Check(Identification(2, 44100, 8, 11), setup), Fault::kNone);
  EXPECT_EQ(Check(Identification(8, 384000, 6, 13), setup), Fault::kNone);
  for (const std::string& refused :
       {Identification(0, 44100, 8, 11), Identification(2, 0, 8, 11), Identification(2, 44100, 5, 11),
        Identification(2, 44100, 11, 8), Identification(2, 44100, 8, 14)}) {
    EXPECT_EQ(Check(refused, setup), Fault::kMalformed);
  }
}

TEST(VorbisHeadersTest, EveryLinkOfAChainedStreamIsChecked) {
  const std::string harmful = VorbisSetupHeader({{{1, {1, 1}, 0}, {0, {1, 1}, 2}}, {{}}, {{0, 0, {1}}}});
  const struct {
    const char* what;
    std::string bytes;
    bool opens;
  } cases[] = {
      {"two links", VorbisSilence(2, 44100, 30000) + VorbisSilence(2, 44100, 20000, 2), true},
      {"a harmful second link", VorbisSilence(2, 44100, 30000) + VorbisWithSetup(harmful, 2, 44100, 20000, 2), false},
      // Read up to the packet that shows the change.
      {"a harmful second link at another rate",
       VorbisSilence(2, 44100, 30000) + VorbisWithSetup(harmful, 2, 22050, 20000, 2), false},
      {"a harmful third link",
       VorbisSilence(2, 44100, 30000) + VorbisSilence(2, 44100, 20000, 2) +
           VorbisWithSetup(harmful, 2, 44100, 20000, 3),
       false},
      {"a harmful first link", VorbisWithSetup(harmful, 2, 44100, 30000) + VorbisSilence(2, 44100, 20000, 2), false},
  };
  for (const auto& c : cases) {
    std::vector<int16_t> samples;
    EXPECT_EQ(Opens(c.bytes, c.opens, &samples), c.opens) << c.what;
    // Both links, in stereo: the check leaves the stream where its first
    // frame is read.
    if (c.opens) {
      EXPECT_EQ(samples, std::vector<int16_t>(2 * (30000 + 20000), 0)) << c.what;
    }
  }
}

TEST(VorbisHeadersTest, RealEncodersFilesOpenAndDecodeAsLibvorbisfileAloneDecodesThem) {
  std::vector<std::pair<std::string, std::string>> files = {{"the title music", CommittedOgg()}};
  for (const int rate : {8000, 22050, 44100, 48000, 96000, 192000}) {
    for (const int channels : {1, 2, 6}) {
      files.emplace_back(std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels",
                         SndfileSound(SF_FORMAT_OGG | SF_FORMAT_VORBIS, channels, rate, Noise(channels, rate / 4)));
    }
  }
  for (const auto& [what, bytes] : files) {
    ASSERT_FALSE(bytes.empty()) << what;
    std::vector<int16_t> samples;
    EXPECT_TRUE(Opens(bytes, true, &samples)) << what;
    // The check leaves the file where libvorbisfile left it.
    const std::vector<int16_t> alone = LibvorbisfileSamples(bytes);
    EXPECT_FALSE(alone.empty()) << what;
    EXPECT_TRUE(samples == alone) << what;
  }
}

class VorbisHeaderFilesTest : public SdlKitTest {};

// The fixtures crashed the game as its title music, the damaged one at its
// first loop; they are now sounds that do not load, as music or as effects,
// with sound on or off.
TEST_F(VorbisHeaderFilesTest, TheFixturesAreRefusedWithOneCautionEach) {
  std::filesystem::create_directories(dir_ / "data/sound/BGM");
  std::filesystem::create_directories(dir_ / "data/sound/SE");
  std::vector<std::string> refused;
  for (const char* name : kFixtures) {
    const std::string bytes = Fixture(name);
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_FALSE(Opens(bytes, false)) << name;
    for (const char* folder : {"BGM", "SE"}) {
      const std::string path = std::string("data/sound/") + folder + "/" + name;
      WriteFile(path, bytes);
      refused.push_back("Caution!! " + path + "を読み込めません\n");
      EXPECT_EQ(LoadMusic(path.c_str()), -1) << path;
      EXPECT_EQ(LoadSoundEffect(path.c_str(), 3, -1), -1) << path;
    }
  }
  std::sort(refused.begin(), refused.end());
  Vamt::SoundControl store;
  EXPECT_EQ(LoadSoundFolders(store), refused);
  for (const char* name : kFixtures) {
    EXPECT_EQ(store.bgmHandles.at(name), -1);
    store.PlayBGM(name);
    store.PlaySE(name);
  }
  SDL_Delay(200);  // for the feeder, had any music started
  EXPECT_EQ(kit::test::LoggedLines().size(), refused.size());
}

}  // namespace
}  // namespace kit::testing
