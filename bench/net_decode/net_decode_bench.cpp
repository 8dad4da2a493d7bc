// Decoding received bytes into messages, against floors that build the same 100 owned messages
// from the same bytes the plainest way (no checks, no limits; the gzip floor inflates first into
// a ready buffer). The bare copy of the received bytes is a figure of its own.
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

std::uint32_t ReadBigEndian(const std::uint8_t* at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | at[i];
  return value;
}

// A batch payload read field by field, trusting every length, each message handed to the sink.
void BuildMessages(ByteView payload, zt::net::MessageSink& sink) {
  const auto packetId = static_cast<std::int32_t>(ReadBigEndian(payload.data(), 4));
  std::size_t pos = 4;
  while (pos < payload.size()) {
    const std::uint8_t* at = payload.data() + pos;
    const std::size_t size = ReadBigEndian(at, 4);
    const auto reqId = static_cast<std::int32_t>(ReadBigEndian(at + 4, 4));
    const std::size_t nameSize = ReadBigEndian(at + 8, 2);
    const char* name = reinterpret_cast<const char*>(at + 10);
    const std::uint8_t* data = at + 10 + nameSize;
    sink.OnMessage(Message(packetId, std::string(name, nameSize), reqId,
                           Bytes(data, data + (size - zt::net::kSubMessageHeader - nameSize))));
    pos += 4 + size;
  }
}

// Both sides of a pair must build every message of the batch, or the ratio measures nothing.
void CheckBuilt(benchmark::State& state, const CountingSink& sink) {
  if (sink.count != static_cast<std::size_t>(state.iterations()) * 100 * 24)
    state.SkipWithError("built other messages than the 100 of the batch");
}

void Decode(benchmark::State& state, bool compress) {
  const Bytes frame = zt::net::EncodeServerFrame(7, SmallMessages(), compress);
  zt::net::FrameAssembler assembler;
  zt::net::FrameLimits limits;
  Bytes scratch;
  CountingSink sink;
  for (auto _ : state) {
    assembler.Append(frame, [&](ByteView f) { zt::net::DecodeServerFrame(f, limits, scratch, sink); });
  }
  CheckBuilt(state, sink);
  state.SetItemsProcessed(state.iterations() * 100);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
}

void BM_DecodePlainBatch(benchmark::State& state) {
  Decode(state, false);
}
void BM_DecodeGzipBatch(benchmark::State& state) {
  Decode(state, true);
}

// Floor of the plain path: the messages built straight from the received bytes.
void BM_FloorBuildPlainBatch(benchmark::State& state) {
  const Bytes frame = zt::net::EncodeServerFrame(7, SmallMessages(), false);
  const ByteView payload = ByteView(frame).subspan(5);
  CountingSink sink;
  for (auto _ : state) BuildMessages(payload, sink);
  CheckBuilt(state, sink);
  state.SetItemsProcessed(state.iterations() * 100);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
}

// One copy of the received bytes, building nothing.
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

// Floor of the compressed path: inflate into a ready buffer, then build the messages from it.
void BM_FloorInflateAndBuildGzipBatch(benchmark::State& state) {
  const Bytes payload = zt::net::EncodeBatchPayload(7, SmallMessages());
  const Bytes frame = zt::net::EncodeServerFrame(7, SmallMessages(), true);
  const ByteView gz = ByteView(frame).subspan(5);
  Bytes inflated(payload.size() + 64);
  CountingSink sink;
  for (auto _ : state) {
    z_stream z{};
    inflateInit2(&z, 16 + MAX_WBITS);
    z.next_in = const_cast<Bytef*>(gz.data());
    z.avail_in = static_cast<uInt>(gz.size());
    z.next_out = inflated.data();
    z.avail_out = static_cast<uInt>(inflated.size());
    inflate(&z, Z_FINISH);
    const std::size_t n = inflated.size() - z.avail_out;
    inflateEnd(&z);
    BuildMessages(ByteView(inflated.data(), n), sink);
  }
  CheckBuilt(state, sink);
  state.SetItemsProcessed(state.iterations() * 100);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
}

BENCHMARK(BM_DecodePlainBatch);
BENCHMARK(BM_FloorBuildPlainBatch);
BENCHMARK(BM_DecodeGzipBatch);
BENCHMARK(BM_FloorInflateAndBuildGzipBatch);
BENCHMARK(BM_FloorCopyPlainBatch);

}  // namespace

BENCHMARK_MAIN();
