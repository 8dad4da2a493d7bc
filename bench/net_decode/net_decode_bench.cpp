// Decoding received bytes into messages, against the floor of zlib's inflate plus a copy of the
// same bytes.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>

#include "net/frame_codec.hpp"

namespace {

using zt::net::Bytes;
using zt::net::ByteView;
using zt::net::Message;

// Reads each message's size and hides the message from the optimizer, so the decoding cannot be
// dropped as unused.
struct CountingSink : zt::net::MessageSink {
  std::size_t count = 0;
  void OnMessage(Message&& m) override {
    count += m.Data.size();
    benchmark::DoNotOptimize(m);
  }
};

std::vector<Message> SmallMessages() {
  std::vector<Message> out;
  // Ten names repeat: message 57 is named Msg7 and carries 24 bytes of value 57.
  for (int i = 0; i < 100; ++i) {
    out.emplace_back(7, "Msg" + std::to_string(i % 10), i, Bytes(24, static_cast<std::uint8_t>(i)));
  }
  return out;
}

// The frame is encoded once outside the loop. The assembler, scratch buffer and sink live across
// iterations, so memory they keep can be reused, as on a long connection.
void Decode(benchmark::State& state, bool compress) {
  const Bytes frame = zt::net::EncodeServerFrame(7, SmallMessages(), compress);
  zt::net::FrameAssembler assembler;
  zt::net::FrameLimits limits;
  Bytes scratch;
  CountingSink sink;
  for (auto _ : state) {
    assembler.Append(frame, [&](ByteView f) { zt::net::DecodeServerFrame(f, limits, scratch, sink); });
  }
  benchmark::DoNotOptimize(sink.count);
  state.SetItemsProcessed(state.iterations() * 100);
  // Counts bytes as received, so the gzip rate is per compressed byte and does not compare
  // directly with the plain one.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
}

void BM_DecodePlainBatch(benchmark::State& state) {
  Decode(state, false);
}
void BM_DecodeGzipBatch(benchmark::State& state) {
  Decode(state, true);
}

// Floor of the plain path: one copy of the received bytes.
void BM_FloorCopyPlainBatch(benchmark::State& state) {
  const Bytes frame = zt::net::EncodeServerFrame(7, SmallMessages(), false);
  Bytes out(frame.size());
  for (auto _ : state) {
    std::memcpy(out.data(), frame.data(), frame.size());
    benchmark::DoNotOptimize(out.data());
    // Makes the compiler treat the copied bytes as read, so the memcpy stays in each iteration.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 100);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
}

// Floor of the compressed path: inflate into a ready buffer, then copy the inflated bytes.
void BM_FloorInflateGzipBatch(benchmark::State& state) {
  const Bytes payload = zt::net::EncodeBatchPayload(7, SmallMessages());
  const Bytes frame = zt::net::EncodeServerFrame(7, SmallMessages(), true);
  // Skips the five bytes of the frame that precede the gzip stream.
  const ByteView gz = ByteView(frame).subspan(5);
  // Sized from the uncompressed payload with some slack, so one inflate call with Z_FINISH can
  // produce it all.
  Bytes inflated(payload.size() + 64);
  Bytes copy(payload.size() + 64);
  for (auto _ : state) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own.
    inflateInit2(&z, 16 + MAX_WBITS);
    z.next_in = const_cast<Bytef*>(gz.data());
    z.avail_in = static_cast<uInt>(gz.size());
    z.next_out = inflated.data();
    z.avail_out = static_cast<uInt>(inflated.size());
    inflate(&z, Z_FINISH);
    // zlib lowers avail_out as it writes, so the difference is the number of bytes produced.
    const std::size_t n = inflated.size() - z.avail_out;
    inflateEnd(&z);
    std::memcpy(copy.data(), inflated.data(), n);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 100);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
}

BENCHMARK(BM_DecodePlainBatch);
BENCHMARK(BM_FloorCopyPlainBatch);
BENCHMARK(BM_DecodeGzipBatch);
BENCHMARK(BM_FloorInflateGzipBatch);

}  // namespace

BENCHMARK_MAIN();
