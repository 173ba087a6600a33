// Send and receive paths end to end against zlib alone, and the block
// function against OpenSSL's DES.
#include <benchmark/benchmark.h>
#include <openssl/des.h>
#include <zlib.h>

#include <random>
#include <vector>

#include "CEncrypt.h"
#include "MyDes.h"
#include "SocketFrame.h"

namespace {

// Eight 'k' bytes. Both cipher ends and both DES benchmarks use this key.
const unsigned char kKey[8] = {'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k'};

// A mix of command sizes with game-like content: small structs, protobuf
// payloads with repeated fields, the odd large list.
std::vector<std::vector<unsigned char>> payloads()
{
    // Thirteen commands from 6 to 20,000 bytes, the same on every run because of seed 3. In each
    // 16-byte run the first 8 bytes are i / 16 and the last 8 are random 0–15. For example, i = 17
    // gives byte 1, while i = 25 is random.
    std::mt19937 rng(3);
    std::vector<std::vector<unsigned char>> out;
    for (size_t n : {6u, 14u, 15u, 22u, 32u, 40u, 79u, 120u, 300u, 800u, 2000u, 6000u, 20000u}) {
        std::vector<unsigned char> b(n);
        for (size_t i = 0; i < n; ++i)
            b[i] = (i % 16 < 8) ? static_cast<unsigned char>(i / 16) : static_cast<unsigned char>(rng() % 16);
        out.push_back(b);
    }
    return out;
}

void BM_FramePathEndToEnd(benchmark::State& state)
{
    const auto cmds = payloads();
    // Separate sender and receiver objects with the same method and key, so each end keeps its own
    // cipher state.
    CEncrypt sender, receiver;
    sender.setEncMethod(CEncrypt::ENCDEC_DES);
    sender.set_key_des(kKey);
    receiver.setEncMethod(CEncrypt::ENCDEC_DES);
    receiver.set_key_des(kKey);
    Dod::t_BufferCmdQueue wire;
    Dod::FrameDeflater deflater; // the sending connection's
    Dod::FrameReader reader;
    // Static so the CMD_BUFFER_SIZE array does not sit on the stack. reader.next writes each
    // received command into it.
    static unsigned char out[Dod::CMD_BUFFER_SIZE];
    size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& c : cmds) {
            Dod::frame_command(wire, c.data(), static_cast<unsigned>(c.size()), &sender, true, &deflater);
            reader.feed(wire.rd_buf(), wire.rd_size(), &receiver);
            // Consumes everything just fed. Without this the next feed would hand the reader the
            // same bytes again.
            wire.rd_flip(wire.rd_size());
            // Drains every complete frame the feed produced before the next command is sent.
            while (reader.hasFrame())
                benchmark::DoNotOptimize(reader.next(out));
            // Counts raw command bytes, not wire bytes, summed over all iterations as
            // SetBytesProcessed expects.
            bytes += c.size();
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_FramePathEndToEnd);

// One small command of state.range(0) bytes per iteration, framed, enciphered, received and
// inflated on one connection (its kept zlib streams): the time per iteration is the
// per-command cost.
void BM_SmallCommandPerCommand(benchmark::State& state)
{
    std::vector<unsigned char> cmd(static_cast<size_t>(state.range(0)));
    std::mt19937 rng(7);
    for (size_t i = 0; i < cmd.size(); ++i)
        cmd[i] = (i % 16 < 8) ? static_cast<unsigned char>(i / 16) : static_cast<unsigned char>(rng() % 16);
    CEncrypt sender, receiver;
    sender.setEncMethod(CEncrypt::ENCDEC_DES);
    sender.set_key_des(kKey);
    receiver.setEncMethod(CEncrypt::ENCDEC_DES);
    receiver.set_key_des(kKey);
    Dod::t_BufferCmdQueue wire;
    Dod::FrameDeflater deflater;
    Dod::FrameReader reader;
    // Same buffer role as in the end-to-end benchmark.
    static unsigned char out[Dod::CMD_BUFFER_SIZE];
    for (auto _ : state) {
        Dod::frame_command(wire, cmd.data(), static_cast<unsigned>(cmd.size()), &sender, true, &deflater);
        reader.feed(wire.rd_buf(), wire.rd_size(), &receiver);
        wire.rd_flip(wire.rd_size());
        while (reader.hasFrame())
            benchmark::DoNotOptimize(reader.next(out));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_SmallCommandPerCommand)->Arg(40)->Arg(150)->Arg(600);

// One small command (state.range(0) bytes) framed and unpacked, no cipher: range(1) 0 builds
// and frees zlib's state on every command (one-shot compress()/uncompress(), as the connection
// did before it kept its streams), 1 resets the connection's kept streams.
void BM_SmallCommandZlibState(benchmark::State& state)
{
    std::vector<unsigned char> cmd(static_cast<size_t>(state.range(0)));
    std::mt19937 rng(7);
    for (size_t i = 0; i < cmd.size(); ++i)
        cmd[i] = (i % 16 < 8) ? static_cast<unsigned char>(i / 16) : static_cast<unsigned char>(rng() % 16);
    // range(1) chooses between the kept streams (1) and per-command zlib state (0).
    const bool kept = state.range(1) != 0;
    Dod::FrameDeflater deflater;
    Dod::FrameInflater inflater;
    Dod::t_BufferCmdQueue wire;
    static unsigned char out[Dod::CMD_BUFFER_SIZE];
    for (auto _ : state) {
        // The null cipher skips encryption. The deflater goes in only when kept, and the inflater
        // below follows the same rule.
        Dod::frame_command(wire, cmd.data(), static_cast<unsigned>(cmd.size()), nullptr, true,
                           kept ? &deflater : nullptr);
        // The whole frame's length: the first little-endian 32-bit word, masked by
        // FRAME_LENGTH_MASK, plus the header size.
        const unsigned size = (Dod::load_le32(wire.rd_buf()) & Dod::FRAME_LENGTH_MASK) + Dod::FRAME_HEADER_SIZE;
        benchmark::DoNotOptimize(Dod::packet_unpack(wire.rd_buf(), size, out, kept ? &inflater : nullptr));
        wire.rd_flip(wire.rd_size());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
// Six runs: 40, 150 and 600 bytes, each with kept 0 and 1.
BENCHMARK(BM_SmallCommandZlibState)->ArgNames({"bytes", "kept"})->ArgsProduct({{40, 150, 600}, {0, 1}});

void BM_ZlibCompressUncompressOnly(benchmark::State& state)
{
    const auto cmds = payloads();
    // Sized for 64 KiB, which covers the largest payload of 20,000 bytes.
    std::vector<unsigned char> z(compressBound(65536)), back(65536);
    size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& c : cmds) {
            // Only payloads over 32 bytes are compressed, but the five of 32 bytes or fewer still
            // count toward the bytes total.
            if (c.size() > 32) {
                // Reset each pass because compress overwrites zl with the compressed length, and
                // uncompress does the same to bl.
                uLongf zl = z.size();
                compress(z.data(), &zl, c.data(), c.size());
                uLongf bl = back.size();
                uncompress(back.data(), &bl, z.data(), zl);
                benchmark::DoNotOptimize(bl);
            }
            bytes += c.size();
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ZlibCompressUncompressOnly);

// 8,192 words from seed 5, taken two at a time as 4,096 eight-byte blocks.
std::vector<uint32_t> blocks()
{
    std::mt19937 rng(5);
    std::vector<uint32_t> v(2 * 4096);
    for (auto& w : v)
        w = rng();
    return v;
}

void BM_MyDesEncrypt1(benchmark::State& state)
{
    auto data = blocks();
    unsigned char key[8];
    memcpy(key, kKey, 8);
    Dod::DES_ks ks;
    // The key schedule is built once, outside timing.
    Dod::DES_set_key(&key, &ks);
    for (auto _ : state) {
        for (size_t i = 0; i < data.size(); i += 2)
            Dod::DES_encrypt1(&data[i], &ks, &Dod::MyDES_SPtrans, 1);
        benchmark::ClobberMemory();
    }
    // 4,096 blocks × 8 bytes = 32,768 bytes per iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096 * 8);
}
BENCHMARK(BM_MyDesEncrypt1);

void BM_OpenSslDesEcb(benchmark::State& state)
{
    auto data = blocks();
    DES_cblock key;
    memcpy(key, kKey, 8);
    DES_key_schedule ks;
    // The unchecked setter skips OpenSSL's parity and weak-key checks on the eight 'k' bytes.
    DES_set_key_unchecked(&key, &ks);
    for (auto _ : state) {
        for (size_t i = 0; i < data.size(); i += 2) {
            // The same two-word blocks are seen as DES_cblock and encrypted in place, matching the
            // block count of the other benchmark.
            DES_cblock* b = reinterpret_cast<DES_cblock*>(&data[i]);
            DES_ecb_encrypt(b, b, &ks, DES_ENCRYPT);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096 * 8);
}
BENCHMARK(BM_OpenSslDesEcb);

} // namespace

