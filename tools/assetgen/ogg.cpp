/*
 * Encodes a whole stereo clip in memory with libvorbis and wraps the packets in Ogg pages,
 * appended to one byte vector. Header packets go first, then blocks of samples pass through
 * analysis and bitrate management into packets and pages. A zero-length write ends the stream and
 * drains what the encoder still holds.
 */
#include "ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace glz::assetgen {

std::vector<std::uint8_t> encodeOggStereo(const std::vector<float>& in, int rate, float quality) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 2, rate, quality) != 0) {
    // The info struct is cleared on this path too, since the throw skips the cleanup at the end.
    vorbis_info_clear(&vi);
    throw std::runtime_error("the Vorbis encoder refused 2 channels at this rate and quality");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "glz_assetgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x474C5A);

  std::vector<std::uint8_t> out;
  auto put = [&](const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // Flushing here closes the header pages, so audio starts on a fresh page as the Vorbis mapping
  // demands.
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) put(page);

  // A trailing unpaired sample is dropped: 7 floats give 3 frames.
  const size_t frames = in.size() / 2;
  const size_t chunk = 4096;
  bool eos = false;
  size_t at = 0;
  while (!eos) {
    // Empty input gives n = 0 on the first pass, so the stream still gets its end marker.
    const size_t n = std::min(chunk, frames - at);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);  // the end
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, int(n));
      for (size_t i = 0; i < n; ++i) {
        buffer[0][i] = std::clamp(in[2 * (at + i)], -1.0f, 1.0f);
        buffer[1][i] = std::clamp(in[2 * (at + i) + 1], -1.0f, 1.0f);
      }
      vorbis_analysis_wrote(&vd, int(n));
      at += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (!eos && ogg_stream_pageout(&os, &page) != 0) {
          put(page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
    if (n == 0) eos = true;
  }
  while (ogg_stream_flush(&os, &page) != 0) put(page);
  // The info struct is cleared last because the encoder state refers to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace glz::assetgen
