// WAV (16-bit PCM) and Ogg Vorbis writers.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

#include "audio.h"

namespace datagen {
namespace {

// Appends the low `bytes` bytes of v, least significant first, and drops any higher bytes; for
// example v = 0x1234 with bytes = 2 appends 0x34 and then 0x12.
void PutLe(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::int16_t ToPcm(float v) {
  return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// A failed open leaves the stream in a failed state too, so the single check after the write
// covers both an open failure and a write failure.
void WriteAll(const std::string& bytes, const std::filesystem::path& file) {
  std::ofstream f(file, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

// With channels 1, each frame's left and right are averaged into one sample; otherwise each frame
// writes left and then right.
void WriteWav(const StereoBuffer& sound, const std::filesystem::path& file, int channels) {
  const std::uint32_t frames = static_cast<std::uint32_t>(sound.frames());
  // The data size is 2 bytes per sample, in 32-bit arithmetic; for example 1000 stereo frames give
  // 1000 * 2 * 2 = 4000.
  const std::uint32_t data_bytes = frames * channels * 2;
  std::string out;
  out += "RIFF";
  // The RIFF size counts everything after this field: 4 bytes for "WAVE", 24 for the fmt chunk and
  // 8 for the data chunk header make 36, plus the samples.
  PutLe(out, 36 + data_bytes, 4);
  out += "WAVEfmt ";
  // The fmt body is 16 bytes: format 1 (PCM), the channel count, the rate, the byte rate (rate *
  // channels * 2), the block align (channels * 2) and 16 bits per sample.
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);
  PutLe(out, channels, 2);
  PutLe(out, kSampleRate, 4);
  PutLe(out, kSampleRate * channels * 2, 4);
  PutLe(out, channels * 2, 2);
  PutLe(out, 16, 2);
  out += "data";
  PutLe(out, data_bytes, 4);
  out.reserve(out.size() + data_bytes);
  for (std::uint32_t i = 0; i < frames; ++i) {
    if (channels == 1) {
      // The cast to uint16 keeps a negative sample's two's-complement bits, and PutLe writes only
      // those 2 bytes.
      PutLe(out, static_cast<std::uint16_t>(ToPcm(0.5f * (sound.left[i] + sound.right[i]))), 2);
    } else {
      PutLe(out, static_cast<std::uint16_t>(ToPcm(sound.left[i])), 2);
      PutLe(out, static_cast<std::uint16_t>(ToPcm(sound.right[i])), 2);
    }
  }
  WriteAll(out, file);
}

// The encoder is always stereo at kSampleRate with VBR quality 0.35; `serial` tags every page of
// the logical stream.
void WriteOgg(const StereoBuffer& sound, const std::filesystem::path& file, int serial) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 2, kSampleRate, 0.35f) != 0) {
    throw std::runtime_error("vorbis encoder set-up failed");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", file.stem().c_str());
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);

  std::string out;
  auto append_page = [&](const ogg_page& og) {
    out.append(reinterpret_cast<const char*>(og.header), og.header_len);
    out.append(reinterpret_cast<const char*>(og.body), og.body_len);
  };
  ogg_packet header, header_comm, header_code;
  // The three header packets must come before any audio, and flushing puts them on pages of their
  // own before the first audio page.
  vorbis_analysis_headerout(&vd, &vc, &header, &header_comm, &header_code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &header_comm);
  ogg_stream_packetin(&os, &header_code);
  ogg_page og;
  while (ogg_stream_flush(&os, &og) != 0) append_page(og);

  // Audio is fed in pieces of at most 4096 frames, copied into the encoder's per-channel float
  // buffers.
  const std::size_t chunk = 4096;
  std::size_t pos = 0;
  bool eos = false;
  while (!eos) {
    // Once every frame is fed, n is 0, and wrote(0) tells the encoder the input has ended. The
    // encoder then emits its last packet, whose page carries the end-of-stream flag that stops the
    // loop. An empty sound takes this path on the first pass.
    const std::size_t n = std::min(chunk, sound.frames() - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      std::copy_n(sound.left.begin() + pos, n, buffer[0]);
      std::copy_n(sound.right.begin() + pos, n, buffer[1]);
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    // Drains every block that is ready through analysis and bitrate management, then each packet
    // into the stream and each full page into `out`.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) {
          append_page(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  // The encoder state is released in reverse order of set-up; the pages were already copied into
  // `out`.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  WriteAll(out, file);
}

}  // namespace datagen
