// Sound of the data set: a small additive/subtractive synthesiser, the music
// pieces and the effects, and their WAV and Ogg Vorbis writers.
#pragma once

#include <filesystem>
#include <vector>

namespace datagen {

constexpr int kSampleRate = 44100;

// Interleaved stereo samples in -1..1.
struct StereoBuffer {
  std::vector<float> left, right;
  explicit StereoBuffer(std::size_t frames = 0) : left(frames), right(frames) {}
  std::size_t frames() const { return left.size(); }
};

void WriteWav(const StereoBuffer& sound, const std::filesystem::path& file, int channels);
void WriteOgg(const StereoBuffer& sound, const std::filesystem::path& file, int serial);

void WriteMusic(const std::filesystem::path& folder);
void WriteSoundEffects(const std::filesystem::path& folder);

}  // namespace datagen
