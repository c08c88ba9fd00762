// A Graph picture of 3840 x 2160 pixels encoded as the bytes of a BMP file, as Save Output writes
// it, through the Qt binding (offscreen): the binding's writer, which fills a text of the file's
// size, against the same image saved by Qt's own BMP writer into a growing buffer and copied out.
// Besides the time, each reports the most memory one encoding held above what the process held
// before it (peak_MB: the peak resident size, reset before the encoding; every large block is
// mapped and given back when freed, so that one encoding does not lend blocks to the next).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/Canvas.h"
#include "qt/QtGraphics.h"

namespace {

constexpr int kWidth = 3840, kHeight = 2160;

// A graph's worth of drawing: a frame, axes with ticks and labels, and three curves.
platform::Picture GraphPicture() {
    platform::Picture p;
    p.Width = kWidth * platform::kTwipsPerPixel;
    p.Height = kHeight * platform::kTwipsPerPixel;
    const auto line = [&p](double x1, double y1, double x2, double y2, platform::Color c) {
        platform::DrawOp op;
        op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2, op.color = c;
        p.Ops.push_back(op);
    };
    const double w = p.Width, h = p.Height;
    line(0.1 * w, 0.9 * h, 0.9 * w, 0.9 * h, platform::vbBlack);
    line(0.1 * w, 0.1 * h, 0.1 * w, 0.9 * h, platform::vbBlack);
    for (int k = 0; k <= 10; ++k) {
        const double x = 0.1 * w + 0.08 * w * k;
        line(x, 0.9 * h, x, 0.91 * h, platform::vbBlack);
        platform::DrawOp label;
        label.kind = platform::DrawOp::Kind::Text;
        label.x1 = x;
        label.y1 = 0.92 * h;
        label.text = std::to_string(10 * k);
        p.Ops.push_back(label);
    }
    const platform::Color colours[] = {platform::vbBlue, platform::vbRed, platform::vbGreen};
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 200; ++k) {
            const double x = 0.1 * w + 0.004 * w * k;
            const double f = 1.0 - 1.0 / (1.0 + 0.02 * (c + 1) * k);
            line(x, 0.9 * h - 0.8 * h * f, x + 0.004 * w,
                 0.9 * h - 0.8 * h * (1.0 - 1.0 / (1.0 + 0.02 * (c + 1) * (k + 1))), colours[c]);
        }
    return p;
}

long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string name; status >> name;) {
        long kb = 0;
        if (name == field && status >> kb) return kb;
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// The most memory one run held above what the process held before it, in MB.
double PeakMegabytes(const std::function<void()>& run) {
    const long before = StatusKb("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    run();
    return static_cast<double>(StatusKb("VmHWM:") - before) / 1024.0;
}

void Measure(benchmark::State& state, const std::function<std::optional<std::string>()>& encode) {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    size_t size = 0;
    for (auto _ : state) {
        const std::optional<std::string> bytes = encode();
        if (!bytes) state.SkipWithError("not encoded");
        size = bytes ? bytes->size() : 0;
        benchmark::DoNotOptimize(size);
    }
    state.counters["file_MB"] = static_cast<double>(size) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = PeakMegabytes([&] { benchmark::DoNotOptimize(encode()); });
}

// The binding's writer, as Save Output calls it.
void BM_EncodeGraphBitmap(benchmark::State& state) {
    const platform::Picture picture = GraphPicture();
    qtbinding::QtPictureWriter writer;
    Measure(state, [&] { return writer.EncodeBitmap(picture); });
}
BENCHMARK(BM_EncodeGraphBitmap)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same image through Qt's BMP writer into a buffer that grows, copied out into a text.
void BM_EncodeGraphBitmapGrowingBuffer(benchmark::State& state) {
    const platform::Picture picture = GraphPicture();
    Measure(state, [&]() -> std::optional<std::string> {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) ||
            !qtbinding::RenderPicture(picture).save(&buffer, "BMP"))
            return std::nullopt;
        return bytes.toStdString();
    });
}
BENCHMARK(BM_EncodeGraphBitmapGrowingBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
