// Encodes a 16-bit PCM WAV file as Ogg Vorbis (variable bit rate):
//   ogg_encode in.wav out.ogg [quality -0.1..1, default 0.2]
// The music synthesiser (tools/audio_synth.py) writes WAV; this keeps the
// committed loops small.
#include <vorbis/vorbisenc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// The number of samples is the frames times the channels: a second of stereo at 44100 Hz holds
// 88200.
struct Pcm {
    int channels = 0;
    long rate = 0;
    std::vector<int16_t> samples;  // interleaved
};

// Reads four bytes, lowest first, as RIFF stores its numbers. The caller must make sure that at +
// 3 is inside the buffer. The cast keeps a top byte of 128 or more out of the sign bit of an int.
uint32_t u32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t u16(const std::vector<unsigned char>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// Walks the chunks after the 12-byte RIFF header, skipping unknown ones, and stops at the first
// data chunk. On failure it returns false with the reason in err, and out may be partly filled.
bool readWav(const char* path, Pcm& out, std::string& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return err = "cannot read", false;
    std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4))
        return err = "not a RIFF WAVE file", false;
    bool fmt = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = u32(b, at + 4);
        // Checked before the body is read: with a size of at least 16, the furthest format field,
        // at + 22, is then inside the buffer.
        if (at + 8 + size > b.size()) return err = "chunk runs past the end", false;
        if (!std::memcmp(b.data() + at, "fmt ", 4) && size >= 16) {
            if (u16(b, at + 8) != 1 || u16(b, at + 22) != 16) return err = "only 16-bit PCM is supported", false;
            out.channels = u16(b, at + 10);
            out.rate = static_cast<long>(u32(b, at + 12));
            fmt = true;
        } else if (!std::memcmp(b.data() + at, "data", 4)) {
            if (!fmt) return err = "data before fmt", false;
            // An odd last byte is dropped: a size of 5 gives 2 samples and copies 4 bytes.
            out.samples.resize(size / 2);
            std::memcpy(out.samples.data(), b.data() + at + 8, out.samples.size() * 2);
            // main divides by the channel count, so zero channels must fail here.
            return out.channels > 0 && out.rate > 0 ? true : (err = "bad format", false);
        }
        // Chunks are padded to an even length that their size leaves out: a size of 5 moves on by
        // 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return err = "no data chunk", false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: ogg_encode in.wav out.ogg [quality]\n");
        return 2;
    }
    float quality = argc > 3 ? std::strtof(argv[3], nullptr) : 0.2f;
    Pcm pcm;
    std::string err;
    if (!readWav(argv[1], pcm, err)) {
        std::fprintf(stderr, "ogg_encode: %s: %s\n", argv[1], err.c_str());
        return 1;
    }
    // Opened only once the input has been read, so a bad WAV leaves an existing output file as it
    // was.
    FILE* out = std::fopen(argv[2], "wb");
    if (!out) {
        std::fprintf(stderr, "ogg_encode: %s: cannot write\n", argv[2]);
        return 1;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, pcm.channels, pcm.rate, quality)) {
        std::fprintf(stderr, "ogg_encode: the encoder refuses %d channels at %ld Hz, quality %g\n", pcm.channels,
                     pcm.rate, quality);
        return 1;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "tools/ogg_encode");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 20240101);  // fixed serial: the same input gives the same file
    ogg_page og;
    ogg_packet op, oc, ocode;
    vorbis_analysis_headerout(&vd, &vc, &op, &oc, &ocode);
    ogg_stream_packetin(&os, &op);
    ogg_stream_packetin(&os, &oc);
    ogg_stream_packetin(&os, &ocode);
    // Flushing writes out even part-filled pages, so the audio begins on a page of its own, as Ogg
    // Vorbis requires.
    while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), out);
        std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), out);
    }
    const long frames = static_cast<long>(pcm.samples.size()) / pcm.channels;
    const long chunk = 1024;
    bool eos = false;
    // Ends at the page marked as the last, not at the last sample, because the encoder still holds
    // audio then. 2500 frames go in as 1024, 1024 and 452, then the zero-length write.
    for (long at = 0; !eos;) {
        long n = std::min(chunk, frames - at);
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            // Splits the interleaved samples into one buffer a channel and scales them to -1..1:
            // 16384 becomes 0.5. In stereo, frame 3 of channel 1 is sample 7.
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < pcm.channels; ++c)
                    buf[c][i] = pcm.samples[static_cast<size_t>((at + i) * pcm.channels + c)] / 32768.0f;
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            at += n;
        } else {
            // Zero frames tell the encoder that the input is over; it then marks its last packet,
            // which sets the end flag this loop waits for. An empty data chunk comes straight
            // here.
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                // Gives a page only when enough packets have gathered or the stream ends; until
                // then they wait in os.
                while (!eos && ogg_stream_pageout(&os, &og)) {
                    std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), out);
                    std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), out);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    // The block and the encoder state refer to vi, so it is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    std::fclose(out);
    return 0;
}
