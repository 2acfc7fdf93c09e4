// Sound files for the tests, written byte by byte: WAVE files, MPEG audio
// frames of silence with the tags around them that tools write (and MPEG
// audio of real sound, which libsndfile encodes), and Ogg
// Vorbis streams of silence of any rate, channel count and length, a few
// kilobytes for minutes (and Ogg Vorbis of real sound, which libsndfile
// encodes).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kit::testing {

// The values as `bytes`-byte little-endian samples.
std::string Samples(const std::vector<uint32_t>& values, int bytes);

// A WAVE file holding `data`. `declared` replaces the data chunk's size, as
// a tool writing to a pipe leaves it, and the RIFF size with that size and
// the header's, as such a tool writes it before any sample.
std::string Wave(int tag, int channels, int rate, int bits, const std::string& data,
                 std::optional<uint32_t> declared = std::nullopt, bool extensible = false);
// The WAVE file with a chunk of `type` holding `body` after the others, its
// RIFF size counting it.
std::string WithChunk(const std::string& wave, const std::string& type, const std::string& body);
// A sound file as libsndfile writes it: `samples` (interleaved, full scale
// at ±1) in `format`, a major format and an encoding of libsndfile's
// (SF_FORMAT_WAV | SF_FORMAT_ULAW, for one); empty when it writes none.
std::string SndfileSound(int format, int channels, int rate, const std::vector<float>& samples);
// `frames` frames of a sound that changes from sample to sample, every
// channel another one, within ±0.9 of full scale.
std::vector<float> Noise(int channels, int frames);
// That sound as a 16-bit stereo WAVE at `rate`.
std::string WaveOfNoise(int rate, int frames);
// `frames` frames of sine tones at `rate`, channel c at (c + 1) * hz, at
// half of full scale.
std::vector<float> Tone(int channels, int rate, int frames, double hz);
// A real Ogg Vorbis piece of the committed data set (the title music):
// 804,384 frames at 44.1 kHz.
std::string CommittedOgg();
// A WAVE of one Microsoft ADPCM block of eight mono frames: `first` and
// `second`, which the block's header holds as they are, and six more of
// `second` (each predicted as the one before, with nothing added).
std::string MsAdpcmBlock(int rate, int16_t first, int16_t second);

// `frames` frames of MPEG-1 Layer III silence, stereo at 44.1 kHz and
// 128 kbit/s (1152 samples each): each a header, side information saying no
// data, and padding; after a length frame (an Info frame counting them) when
// `lengthFrame` is set.
std::string Mp3Silence(int frames, bool lengthFrame = false);
// MPEG layer III of real sound, encoded by libsndfile with LAME: `frames`
// frames of tones under noise, different in each channel, at `rate` (MPEG-1
// at 32 kHz and above, MPEG-2 at 16 to 24 kHz, MPEG-2.5 below), after a
// length frame that counts the frames and gives the encoder's delay and
// padding.
std::string Mp3OfNoise(int channels, int rate, int frames);
// The same sound in FLAC.
std::string FlacOfNoise(int channels, int rate, int frames);
// An ID3v2.3 tag holding a cover picture of `pictureBytes` bytes.
std::string Id3v2WithPicture(int pictureBytes);
// A 128-byte ID3v1 tag.
std::string Id3v1();

// An Ogg Vorbis stream of `frames` frames of silence; streams of different
// serial numbers one after the other are the links of a chained stream.
std::string VorbisSilence(int channels, int rate, uint64_t frames, uint32_t serial = 0x7A56);
// `samples` (interleaved, full scale at ±1) encoded by libsndfile as Ogg
// Vorbis, its pages given `serial`: a second or so of a tone makes a
// stream of one audio page.
std::string VorbisOf(int channels, int rate, const std::vector<float>& samples, uint32_t serial);
// The same stream with another setup header, whose one mode has short
// blocks: every audio packet says that no channel has a floor.
std::string VorbisWithSetup(const std::string& setup, int channels, int rate, uint64_t frames,
                            uint32_t serial = 0x7A56);

}  // namespace kit::testing
