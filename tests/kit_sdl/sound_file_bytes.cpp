#include "sound_file_bytes.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "file_bytes.h"
#include "vorbis_setup_bytes.h"

namespace kit::testing {

std::string Samples(const std::vector<uint32_t>& values, int bytes) {
  std::string out;
  for (uint32_t v : values) out += LittleEndian(v, bytes);
  return out;
}

std::string Wave(int tag, int channels, int rate, int bits, const std::string& data,
                 std::optional<uint32_t> declared, bool extensible) {
  const int block = channels * bits / 8;
  std::string fmt;
  fmt += LittleEndian(extensible ? 0xFFFE : static_cast<uint32_t>(tag), 2);
  fmt += LittleEndian(static_cast<uint32_t>(channels), 2);
  fmt += LittleEndian(static_cast<uint32_t>(rate), 4);
  fmt += LittleEndian(static_cast<uint32_t>(rate * block), 4);
  fmt += LittleEndian(static_cast<uint32_t>(block), 2);
  fmt += LittleEndian(static_cast<uint32_t>(bits), 2);
  if (extensible) {
    fmt += LittleEndian(22, 2);
    fmt += LittleEndian(static_cast<uint32_t>(bits), 2);
    fmt += LittleEndian(0, 4);  // no channel mask
    fmt += LittleEndian(static_cast<uint32_t>(tag), 2);
    fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  const uint64_t header = 4 + 8 + fmt.size() + 8;
  std::string wav = "RIFF";
  wav += LittleEndian(static_cast<uint32_t>(std::min<uint64_t>(header + (declared ? *declared : data.size()),
                                                               0xFFFFFFFFu)),
                      4);
  wav += "WAVEfmt ";
  wav += LittleEndian(static_cast<uint32_t>(fmt.size()), 4);
  wav += fmt + "data";
  wav += LittleEndian(declared.value_or(static_cast<uint32_t>(data.size())), 4);
  return wav + data;
}

std::string WithChunk(const std::string& wave, const std::string& type, const std::string& body) {
  std::string out = wave + type + LittleEndian(static_cast<uint32_t>(body.size()), 4) + body;
  if (body.size() % 2 != 0) out += '\0';  // chunks are padded to even sizes
  return out.replace(4, 4, LittleEndian(static_cast<uint32_t>(out.size() - 8), 4));
}

namespace {

// A file in memory that libsndfile writes and reads back.
struct MemoryFile {
  std::string bytes;
  sf_count_t at = 0;
};

sf_count_t MemoryLength(void* file) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(file)->bytes.size()); }

sf_count_t MemorySeek(sf_count_t offset, int whence, void* file) {
  MemoryFile& m = *static_cast<MemoryFile*>(file);
  const sf_count_t to = offset + (whence == SEEK_CUR ? m.at : whence == SEEK_END ? MemoryLength(file) : 0);
  if (to < 0) return -1;
  m.at = to;
  return to;
}

sf_count_t MemoryRead(void* buffer, sf_count_t count, void* file) {
  MemoryFile& m = *static_cast<MemoryFile*>(file);
  const sf_count_t read = std::clamp<sf_count_t>(MemoryLength(file) - m.at, 0, count);
  std::copy_n(m.bytes.data() + m.at, read, static_cast<char*>(buffer));
  m.at += read;
  return read;
}

sf_count_t MemoryWrite(const void* buffer, sf_count_t count, void* file) {
  MemoryFile& m = *static_cast<MemoryFile*>(file);
  if (m.bytes.size() < static_cast<size_t>(m.at + count)) m.bytes.resize(static_cast<size_t>(m.at + count));
  std::copy_n(static_cast<const char*>(buffer), count, m.bytes.data() + m.at);
  m.at += count;
  return count;
}

sf_count_t MemoryTell(void* file) { return static_cast<MemoryFile*>(file)->at; }

}  // namespace

std::string SndfileSound(int format, int channels, int rate, const std::vector<float>& samples) {
  SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
  SF_INFO info{};
  info.format = format;
  info.channels = channels;
  info.samplerate = rate;
  MemoryFile file;
  SNDFILE* sound = sf_open_virtual(&io, SFM_WRITE, &info, &file);
  if (!sound) return "";
  const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
  const bool written = sf_writef_float(sound, samples.data(), frames) == frames;
  return sf_close(sound) == 0 && written ? file.bytes : "";
}

std::vector<float> Noise(int channels, int frames) {
  std::vector<float> out(static_cast<size_t>(channels) * static_cast<size_t>(frames));
  uint32_t seed = 2024;
  for (float& v : out) {
    seed = seed * 1664525 + 1013904223;
    v = static_cast<float>(static_cast<int>(seed >> 16) - 32768) / 32768.0f * 0.9f;
  }
  return out;
}

std::string WaveOfNoise(int rate, int frames) {
  return SndfileSound(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, rate, Noise(2, frames));
}

std::vector<float> Tone(int channels, int rate, int frames, double hz) {
  std::vector<float> out(static_cast<size_t>(channels) * static_cast<size_t>(frames));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i / static_cast<size_t>(channels)) / rate;
    const int channel = static_cast<int>(i % static_cast<size_t>(channels));
    out[i] = static_cast<float>(0.5 * std::sin(2 * M_PI * hz * (channel + 1) * t));
  }
  return out;
}

std::string CommittedOgg() {
  std::ifstream in(std::string(TAVRINEK_SOURCE_DIR) + "/data/sound/BGM/bgm_title.ogg", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string MsAdpcmBlock(int rate, int16_t first, int16_t second) {
  std::string fmt;
  fmt += LittleEndian(2, 2);  // Microsoft ADPCM
  fmt += LittleEndian(1, 2);  // mono
  fmt += LittleEndian(static_cast<uint32_t>(rate), 4);
  fmt += LittleEndian(static_cast<uint32_t>(rate * 10 / 8), 4);
  fmt += LittleEndian(10, 2);  // a block: the header and six samples of four bits
  fmt += LittleEndian(4, 2);   // bits a sample
  fmt += LittleEndian(32, 2);  // the extra bytes that follow
  fmt += LittleEndian(8, 2);   // frames a block
  fmt += LittleEndian(7, 2);   // the standard coefficients
  for (const int coefficient : {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232}) {
    fmt += LittleEndian(static_cast<uint32_t>(coefficient), 2);
  }
  // The predictor (the sample before), the step, the two samples, the
  // later one first, and six differences of 0.
  const std::string block = LittleEndian(0, 1) + LittleEndian(16, 2) +
                            LittleEndian(static_cast<uint16_t>(second), 2) +
                            LittleEndian(static_cast<uint16_t>(first), 2) + std::string(3, '\0');
  std::string wav = "RIFF" + LittleEndian(static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + block.size()), 4);
  wav += "WAVEfmt " + LittleEndian(static_cast<uint32_t>(fmt.size()), 4) + fmt;
  return wav + "data" + LittleEndian(static_cast<uint32_t>(block.size()), 4) + block;
}

namespace {

// An ID3v2 size: four bytes of seven bits each.
std::string SyncSafe(uint32_t size) {
  std::string out;
  for (int shift = 21; shift >= 0; shift -= 7) out += static_cast<char>((size >> shift) & 0x7F);
  return out;
}

}  // namespace

std::string Mp3Silence(int frames, bool lengthFrame) {
  const std::string frame = std::string("\xff\xfb\x90\x00", 4) + std::string(417 - 4, '\0');
  std::string out;
  if (lengthFrame) {
    // After the header and 32 bytes of side information: "Info", the flag
    // saying a frame count follows, and the count (big-endian).
    std::string info = frame;
    info.replace(36, 12, std::string("Info\0\0\0\x01", 8) + BigEndian(static_cast<uint32_t>(frames)));
    out = info;
  }
  for (int i = 0; i < frames; ++i) out += frame;
  return out;
}

namespace {

// Tones under noise, different in each channel, in libsndfile's `format`.
std::string NoiseIn(int format, int channels, int rate, int frames) {
  std::vector<float> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  uint32_t seed = 2024;
  for (size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i / static_cast<size_t>(channels)) / rate;
    const int channel = static_cast<int>(i % static_cast<size_t>(channels));
    seed = seed * 1664525 + 1013904223;
    samples[i] = static_cast<float>((9000 * std::sin(2 * M_PI * (220.0 + 110.0 * channel) * t) +
                                     static_cast<int>((seed >> 16) % 4001) - 2000) /
                                    32768.0);
  }
  std::string bytes = SndfileSound(format, channels, rate, samples);
  if (bytes.empty()) std::abort();  // libsndfile built without LAME or FLAC
  return bytes;
}

}  // namespace

std::string Mp3OfNoise(int channels, int rate, int frames) {
  return NoiseIn(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, channels, rate, frames);
}

std::string FlacOfNoise(int channels, int rate, int frames) {
  return NoiseIn(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, channels, rate, frames);
}

std::string Id3v2WithPicture(int pictureBytes) {
  // Text encoding, MIME type, picture type (front cover), empty description.
  const std::string body = std::string("\0image/jpeg\0\x03\0", 14) +
                           std::string(static_cast<size_t>(pictureBytes), '\xA5');
  const std::string frame = "APIC" + BigEndian(static_cast<uint32_t>(body.size())) +
                            std::string(2, '\0') + body;
  return std::string("ID3\x03\x00\x00", 6) + SyncSafe(static_cast<uint32_t>(frame.size())) + frame;
}

std::string Id3v1() {
  std::string tag = "TAG";
  tag += "Title";
  tag.resize(128, '\0');
  tag[127] = '\xFF';  // no genre
  return tag;
}

namespace {

uint32_t OggCrc(const std::string& page) {
  uint32_t crc = 0;
  for (char c : page) {
    crc ^= static_cast<uint32_t>(static_cast<unsigned char>(c)) << 24;
    for (int i = 0; i < 8; ++i) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

// An Ogg page of whole packets, together at most 255 segments.
std::string OggPage(const std::vector<std::string>& packets, uint64_t granule, uint32_t serial,
                    uint32_t sequence, int flags) {
  std::string lacing;
  for (const std::string& p : packets) {
    lacing += std::string(p.size() / 255, '\xFF');
    lacing += static_cast<char>(p.size() % 255);
  }
  std::string page = "OggS";
  page += '\0';
  page += static_cast<char>(flags);
  page += LittleEndian(static_cast<uint32_t>(granule), 4);
  page += LittleEndian(static_cast<uint32_t>(granule >> 32), 4);
  page += LittleEndian(serial, 4);
  page += LittleEndian(sequence, 4);
  page += LittleEndian(0, 4);  // the checksum, set below
  page += static_cast<char>(lacing.size());
  page += lacing;
  for (const std::string& p : packets) page += p;
  const uint32_t crc = OggCrc(page);
  for (int i = 0; i < 4; ++i) page[22 + static_cast<size_t>(i)] = static_cast<char>((crc >> (8 * i)) & 0xFF);
  return page;
}

// Blocks of 8192 samples (the largest), each packet giving 4096 frames.
constexpr int kBlockExponent = 13;
constexpr uint64_t kFramesPerPacket = (1u << kBlockExponent) / 2;

// The smallest setup a decoder takes: one codebook of two one-bit entries,
// one floor of type 1 without partitions, one residue without books over no
// samples, one mapping and one mode of short blocks. Every audio packet then
// says that no channel has a floor, which is silence.
std::string SilenceSetupHeader() {
  VorbisSetupBits setup;
  setup.residues[0].end = 0;
  return VorbisSetupHeader(setup);
}

}  // namespace

std::string VorbisSilence(int channels, int rate, uint64_t frames, uint32_t serial) {
  return VorbisWithSetup(SilenceSetupHeader(), channels, rate, frames, serial);
}

std::string VorbisWithSetup(const std::string& setup, int channels, int rate, uint64_t frames,
                            uint32_t serial) {
  std::string identification = "\x01vorbis";
  identification += LittleEndian(0, 4);  // version
  identification += static_cast<char>(channels);
  identification += LittleEndian(static_cast<uint32_t>(rate), 4);
  identification += std::string(12, '\0');  // no bitrates
  identification += static_cast<char>(kBlockExponent | (kBlockExponent << 4));
  identification += '\x01';  // framing
  std::string comment = "\x03vorbis";
  comment += LittleEndian(5, 4);
  comment += "tests";
  comment += LittleEndian(0, 4);  // no comments
  comment += '\x01';  // framing
  std::string out = OggPage({identification}, 0, serial, 0, 0x02);
  out += OggPage({comment, setup}, 0, serial, 1, 0);
  // The first packet gives no frames, each one after it kFramesPerPacket;
  // the last page's position cuts the last packet to length.
  const uint64_t packets = (frames + kFramesPerPacket - 1) / kFramesPerPacket + 1;
  VorbisBits silent;
  silent.Put(0, 1);  // an audio packet
  for (int c = 0; c < channels; ++c) silent.Put(0, 1);  // no floor
  uint32_t sequence = 2;
  for (uint64_t done = 0; done < packets;) {
    const uint64_t count = std::min<uint64_t>(255, packets - done);
    done += count;
    const bool last = done == packets;
    const uint64_t granule = last ? frames : (done - 1) * kFramesPerPacket;
    out += OggPage(std::vector<std::string>(count, silent.bytes()), granule, serial, sequence++,
                   last ? 0x04 : 0);
  }
  return out;
}

std::string VorbisOf(int channels, int rate, const std::vector<float>& samples, uint32_t serial) {
  std::string ogg = SndfileSound(SF_FORMAT_OGG | SF_FORMAT_VORBIS, channels, rate, samples);
  if (ogg.empty()) std::abort();  // libsndfile built without Vorbis
  // Each page: its header of 27 bytes, the serial number at 14 and the
  // checksum at 22, a table of segment sizes, and the segments.
  for (size_t at = 0; at + 27 <= ogg.size();) {
    const size_t segments = static_cast<unsigned char>(ogg[at + 26]);
    size_t size = 27 + segments;
    for (size_t i = 0; i < segments; ++i) size += static_cast<unsigned char>(ogg[at + 27 + i]);
    std::string page = ogg.substr(at, size);
    page.replace(14, 4, LittleEndian(serial, 4));
    page.replace(22, 4, std::string(4, '\0'));
    page.replace(22, 4, LittleEndian(OggCrc(page), 4));
    ogg.replace(at, size, page);
    at += size;
  }
  return ogg;
}

}  // namespace kit::testing
