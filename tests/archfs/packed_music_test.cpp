// Long WAVE music that data.dat holds packed (expanded into a temporary
// file when opened) is heard as the loose file is: read through the kit's
// data-file layer, from the start and from sought frames; without a
// temporary folder it is expanded into memory and heard all the same.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "archfs_fixture.h"
#include "archive/pak_archive.h"
#include "archive/pak_file_stream.h"
#include "kit/file_access.h"
#include "kit/kit.h"
#include "kit/sdl/sound/sound_decode.h"
#include "kit/sdl/sound/sound_source.h"
#include "kit/utf16.h"
#include "support/scoped_environment.h"

namespace {

constexpr int kRate = 44100;
constexpr int kLimitSeconds = 600;

void PutLe(std::string* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>(value >> (8 * i)));
}

// A 16-bit stereo WAVE at 44.1 kHz of two tones of whole periods, different
// in each channel: it packs well, as synthesised music does.
std::string TuneWave(int frames) {
  std::string data;
  for (int i = 0; i < frames; ++i) {
    const int left = (i % 100) * 300 - 15000 + (i % 147) * 40;
    const int right = (i % 160) * 150 - 12000 - (i % 49) * 90;
    PutLe(&data, static_cast<uint16_t>(left), 2);
    PutLe(&data, static_cast<uint16_t>(right), 2);
  }
  std::string wave = "RIFF";
  PutLe(&wave, static_cast<uint32_t>(36 + data.size()), 4);
  wave += "WAVEfmt ";
  PutLe(&wave, 16, 4);
  PutLe(&wave, 1, 2);  // PCM
  PutLe(&wave, 2, 2);
  PutLe(&wave, kRate, 4);
  PutLe(&wave, kRate * 4, 4);
  PutLe(&wave, 4, 2);
  PutLe(&wave, 16, 2);
  wave += "data";
  PutLe(&wave, static_cast<uint32_t>(data.size()), 4);
  return wave + data;
}

// Up to `frames` frames the source gives from where it is.
std::vector<int16_t> Frames(kit::SoundSource& source, size_t frames) {
  std::vector<int16_t> out(frames * 2);
  size_t done = 0;
  while (done < frames) {
    const int bytes = static_cast<int>(std::min<size_t>(frames - done, 3000) * 4);
    const int n = source.Read(out.data() + done * 2, bytes);
    if (n <= 0) break;
    done += static_cast<size_t>(n) / 4;
  }
  out.resize(done * 2);
  return out;
}

class PackedMusic : public archfs_test::GameFolderTest {
 protected:
  void SetUp() override {
    PackFiles(Game() / "data.dat", {{"sound/BGM/tune.wav", tune_}});
    kit::StartFileLayer();
    kit::SetArchiveExtension("dat");
  }
  void TearDown() override {
    kit::SetArchiveExtension(nullptr);
    kit::EndFileLayer();
  }

  // 26 s, beyond what a packed file may expand to in memory.
  const std::string tune_ = TuneWave(kRate * 26);
};

TEST_F(PackedMusic, PlaysAsTheLooseFile) {
  ASSERT_GT(tune_.size(), archive::kPakExpandInMemoryBytes);
  {
    archive::PakArchive archive;
    ASSERT_EQ(archive.OpenFile((Game() / "data.dat").u16string(), nullptr), 0);
    archive::PakFileStream stream;
    ASSERT_EQ(stream.Open(archive, "SOUND\\BGM\\TUNE.WAV"), 0);
    ASSERT_TRUE(stream.IsPacked());
    ASSERT_TRUE(stream.IsExpandedToFile());
  }

  SDL_RWops* packed = kit::OpenDataFileRW("data/sound/BGM/tune.wav");
  ASSERT_NE(packed, nullptr);
  SDL_RWops* loose = SDL_RWFromConstMem(tune_.data(), static_cast<int>(tune_.size()));
  std::unique_ptr<kit::SoundSource> fromArchive = kit::OpenSoundWithin(packed, "tune.wav", kLimitSeconds);
  std::unique_ptr<kit::SoundSource> fromLoose = kit::OpenSoundWithin(loose, "tune.wav", kLimitSeconds);
  ASSERT_TRUE(fromArchive && fromLoose);
  EXPECT_EQ(fromArchive->lengthFrames, uint64_t{kRate} * 26);
  EXPECT_EQ(fromArchive->lengthFrames, fromLoose->lengthFrames);

  const std::vector<int16_t> whole = Frames(*fromLoose, fromLoose->lengthFrames);
  ASSERT_EQ(whole.size(), fromLoose->lengthFrames * 2);
  EXPECT_TRUE(Frames(*fromArchive, fromArchive->lengthFrames) == whole);
  // Sought back, as a loop does, and to the last frames.
  for (const uint64_t frame : {uint64_t{123457}, uint64_t{0}, fromLoose->lengthFrames - 500}) {
    ASSERT_TRUE(fromArchive->Seek(frame)) << frame;
    const std::vector<int16_t> heard = Frames(*fromArchive, 20000);
    const std::vector<int16_t> expected(whole.begin() + static_cast<std::ptrdiff_t>(frame * 2),
                                        whole.begin() + static_cast<std::ptrdiff_t>(frame * 2 + heard.size()));
    EXPECT_EQ(heard.size(), std::min<uint64_t>(20000, fromLoose->lengthFrames - frame) * 2) << frame;
    EXPECT_TRUE(heard == expected) << frame;
  }
  fromArchive.reset();
  fromLoose.reset();
  SDL_RWclose(packed);
  SDL_RWclose(loose);
}

TEST_F(PackedMusic, IsHeardWithoutATemporaryFolderToo) {
  SDL_RWops* packed = nullptr;
  {
    const test_support::ScopedEnvironment tmpdir("TMPDIR", (Root() / "missing").c_str());
    packed = kit::OpenDataFileRW("data/sound/BGM/tune.wav");
  }
  ASSERT_NE(packed, nullptr);
  SDL_RWops* loose = SDL_RWFromConstMem(tune_.data(), static_cast<int>(tune_.size()));
  std::unique_ptr<kit::SoundSource> fromArchive = kit::OpenSoundWithin(packed, "tune.wav", kLimitSeconds);
  std::unique_ptr<kit::SoundSource> fromLoose = kit::OpenSoundWithin(loose, "tune.wav", kLimitSeconds);
  ASSERT_TRUE(fromArchive && fromLoose);
  EXPECT_TRUE(Frames(*fromArchive, fromArchive->lengthFrames) == Frames(*fromLoose, fromLoose->lengthFrames));
  fromArchive.reset();
  fromLoose.reset();
  SDL_RWclose(packed);
  SDL_RWclose(loose);
}

}  // namespace
