/*
 * Turns drawing calls in scale units into display-list entries in device twips, and answers
 * questions about scale and text size. Coordinates go through ToDevX and ToDevY, the finished
 * entry is appended to ops_, and Changed then tells the owner. The current point is kept in device
 * twips, so a new scale leaves it where it is on the surface while its reading in scale units
 * changes. Image copies the list into a Picture, which EncodePicture hands to the installed writer
 * or to the recorder.
 */
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/TextMetrics.h"

namespace platform {

// A result of 0 marks a mode without a fixed unit; SetScaleMode and the ScaleX and ScaleY
// conversions test for it.
double TwipsPerUnit(int scaleMode, double twipsPerPixel) {
    switch (scaleMode) {
        case vbTwips:
            return 1.0;
        case vbPoints:
            return 20.0;
        case vbPixels:
            return twipsPerPixel;
        case vbCharacters:
            return 120.0;  // horizontal character unit; vertical uses 240
        case vbInches:
            return 1440.0;
        case vbMillimeters:
            return 1440.0 / 25.4;
        case vbCentimeters:
            return 1440.0 / 2.54;
        default:
            return 0.0;
    }
}

// The pixel size is used as a divisor, so a value that is not positive is replaced by the default.
Canvas::Canvas(double twipsPerPixel) : twpp_(twipsPerPixel > 0 ? twipsPerPixel : kTwipsPerPixel) {}

void Canvas::SetDeviceSize(double widthTwips, double heightTwips) {
    devW_ = std::max(0.0, widthTwips);
    devH_ = std::max(0.0, heightTwips);
}

void Canvas::SetWidth(double twips) {
    SetDeviceSize(twips, devH_);
}
void Canvas::SetHeight(double twips) {
    SetDeviceSize(devW_, twips);
}

// ---- Scale

double Canvas::FactorX() const {
    if (scaleMode_ != vbUser) return TwipsPerUnit(scaleMode_, twpp_);
    // A surface 3000 twips wide with a user width of 100 has 30 twips per unit. A negative user
    // width gives a negative factor, which turns the axis round. A zero width or an unsized
    // surface falls through to 1, so that divisions by the factor stay defined.
    if (userWidth_ != 0 && devW_ != 0) return devW_ / userWidth_;
    return 1.0;
}

double Canvas::FactorY() const {
    // TwipsPerUnit knows only the horizontal character unit of 120 twips, so the vertical one is
    // chosen before it is asked.
    if (scaleMode_ == vbCharacters) return 240.0;
    if (scaleMode_ != vbUser) return TwipsPerUnit(scaleMode_, twpp_);
    if (userHeight_ != 0 && devH_ != 0) return devH_ / userHeight_;
    return 1.0;
}

double Canvas::ScaleLeft() const {
    return scaleMode_ == vbUser ? userLeft_ : 0.0;
}
double Canvas::ScaleTop() const {
    return scaleMode_ == vbUser ? userTop_ : 0.0;
}
double Canvas::ScaleWidth() const {
    return scaleMode_ == vbUser ? userWidth_ : devW_ / FactorX();
}
double Canvas::ScaleHeight() const {
    return scaleMode_ == vbUser ? userHeight_ : devH_ / FactorY();
}

double Canvas::ToDevX(double x) const {
    // The origin comes off before scaling: with ScaleLeft 10 and 30 twips per unit, x = 15 lands
    // at (15 - 10) * 30 = 150 twips. FromDevX undoes this in reverse order.
    return (x - ScaleLeft()) * FactorX();
}
double Canvas::ToDevY(double y) const {
    return (y - ScaleTop()) * FactorY();
}
double Canvas::FromDevX(double x) const {
    return x / FactorX() + ScaleLeft();
}
double Canvas::FromDevY(double y) const {
    return y / FactorY() + ScaleTop();
}

void Canvas::SetScaleMode(int mode) {
    if (mode == vbUser) {
        // Takes the present extent as the user scale, so on a surface with a size coordinates keep
        // their meaning: 1440 twips shown in inches become a user scale from 0 to 1.
        if (scaleMode_ != vbUser) Scale(0, 0, ScaleWidth(), ScaleHeight());
        return;
    }
    if (TwipsPerUnit(mode, twpp_) <= 0) return;  // unknown mode: keep the current one
    scaleMode_ = mode;
}

void Canvas::SetScaleLeft(double v) {
    // Scale takes corners, not sizes, so the far corner moves along with the origin and the width
    // stays the same.
    Scale(v, ScaleTop(), v + ScaleWidth(), ScaleTop() + ScaleHeight());
}
void Canvas::SetScaleTop(double v) {
    Scale(ScaleLeft(), v, ScaleLeft() + ScaleWidth(), v + ScaleHeight());
}
void Canvas::SetScaleWidth(double v) {
    Scale(ScaleLeft(), ScaleTop(), ScaleLeft() + v, ScaleTop() + ScaleHeight());
}
void Canvas::SetScaleHeight(double v) {
    Scale(ScaleLeft(), ScaleTop(), ScaleLeft() + ScaleWidth(), ScaleTop() + v);
}

void Canvas::Scale(double x1, double y1, double x2, double y2) {
    // The corners may run backwards: Scale(0, 100, 100, 0) stores top 100 and height -100, which
    // makes y grow upwards.
    userLeft_ = x1;
    userTop_ = y1;
    userWidth_ = x2 - x1;
    userHeight_ = y2 - y1;
    scaleMode_ = vbUser;
}

void Canvas::ScaleDefault() {
    scaleMode_ = vbTwips;
}

double Canvas::ScaleX(double v, int fromMode, int toMode) const {
    auto unit = [this](int m) {
        // An extent has no direction, so the sign of a reversed user scale is dropped; the test
        // for a positive divisor needs that too.
        return m == vbUser ? std::fabs(FactorX()) : TwipsPerUnit(m, twpp_);
    };
    const double to = unit(toMode);
    // Converts by way of twips: 2 inches in points are 2 * 1440 / 20 = 144. An unknown target mode
    // gives 0 instead of a division by zero.
    return to > 0 ? v * unit(fromMode) / to : 0.0;
}

double Canvas::ScaleY(double v, int fromMode, int toMode) const {
    auto unit = [this](int m) {
        if (m == vbCharacters) return 240.0;
        return m == vbUser ? std::fabs(FactorY()) : TwipsPerUnit(m, twpp_);
    };
    const double to = unit(toMode);
    return to > 0 ? v * unit(fromMode) / to : 0.0;
}

// ---- State

double Canvas::CurrentX() const {
    return FromDevX(curX_);
}
double Canvas::CurrentY() const {
    return FromDevY(curY_);
}
void Canvas::SetCurrentX(double x) {
    curX_ = ToDevX(x);
}
void Canvas::SetCurrentY(double y) {
    curY_ = ToDevY(y);
}

void Canvas::SetDrawWidth(int w) {
    drawWidth_ = std::clamp(w, 1, 32767);
}
void Canvas::SetDrawStyle(int s) {
    drawStyle_ = std::clamp(s, 0, 6);
}

void Canvas::SetBackColor(Color c) {
    backColor_ = c;
    // Unlike Cls, this leaves the current point where it is.
    ops_.clear();
    Changed();
}

// ---- Drawing

void Canvas::Changed() {
    if (onChanged) onChanged();
}

void Canvas::AddOp(DrawOp op) {
    ops_.push_back(std::move(op));
    Changed();
}

double Canvas::LineAdvanceDev() const {
    return CurrentTextMetrics().LineHeight(font_);
}

DrawOp Canvas::TextOp(std::string_view text) const {
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.x1 = curX_;
    op.y1 = curY_;
    op.color = foreColor_;
    op.text = std::string(text);
    op.font = font_;
    return op;
}

void Canvas::PrintImpl(std::string_view text, bool endLine) {
    TextMetrics& tm = CurrentTextMetrics();
    auto flush = [&](std::string_view segment) {
        if (segment.empty()) return;
        // Pushed directly rather than through AddOp, so that the owner hears of the whole text
        // once, at the end of PrintImpl.
        ops_.push_back(TextOp(segment));
        curX_ += tm.LineWidth(font_, segment);
    };
    auto newLine = [&] {
        curX_ = 0;  // the left edge of the surface, whatever the scale
        curY_ += LineAdvanceDev();
    };
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        flush(text.substr(start, i - start));
        newLine();
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    flush(text.substr(start));
    if (endLine) newLine();
    Changed();
}

void Canvas::Print(std::string_view text) {
    PrintImpl(text, true);
}

void Canvas::PrintTurned(std::string_view text) {
    if (text.empty()) return;
    DrawOp op = TextOp(text);
    op.turned = true;
    // The op was built before this move and so keeps the lower left corner where the text starts;
    // a further turned text continues above it.
    curY_ -= CurrentTextMetrics().LineWidth(font_, text);
    ops_.push_back(std::move(op));
    Changed();
}
void Canvas::PrintContinue(std::string_view text) {
    PrintImpl(text, false);
}

void Canvas::Line(double x1, double y1, double x2, double y2, Color color, LineShape shape) {
    DrawOp op;
    op.kind = shape == LineShape::Line  ? DrawOp::Kind::Line
              : shape == LineShape::Box ? DrawOp::Kind::Box
                                        : DrawOp::Kind::FilledBox;
    op.x1 = ToDevX(x1);
    op.y1 = ToDevY(y1);
    op.x2 = ToDevX(x2);
    op.y2 = ToDevY(y2);
    op.color = color == kForeColor ? foreColor_ : color;
    op.width = drawWidth_;
    op.style = drawStyle_;
    // Must come before AddOp: op is moved from there, and the owner's callback may already ask for
    // the current position.
    curX_ = op.x2;
    curY_ = op.y2;
    AddOp(std::move(op));
}

void Canvas::LineTo(double x2, double y2, Color color, LineShape shape) {
    Line(CurrentX(), CurrentY(), x2, y2, color, shape);
}

void Canvas::PSet(double x, double y, Color color) {
    DrawOp op;
    op.kind = DrawOp::Kind::Point;
    op.x1 = op.x2 = ToDevX(x);
    op.y1 = op.y2 = ToDevY(y);
    op.color = color == kForeColor ? foreColor_ : color;
    op.width = drawWidth_;
    curX_ = op.x1;
    curY_ = op.y1;
    AddOp(std::move(op));
}

void Canvas::Cls() {
    ops_.clear();
    // The point (0, 0) of the scale need not be the top-left corner: with ScaleLeft 10 and 30
    // twips per unit the current point goes to -300 twips.
    curX_ = ToDevX(0);
    curY_ = ToDevY(0);
    Changed();
}

double Canvas::TextWidth(std::string_view text) const {
    TextMetrics& tm = CurrentTextMetrics();
    double widest = 0;
    size_t start = 0;
    // Runs one step past the end so that the last line, which no break closes, is measured like
    // the others.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        widest = std::max(widest, tm.LineWidth(font_, text.substr(start, i - start)));
        if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return widest / std::fabs(FactorX());
}

double Canvas::TextHeight(std::string_view text) const {
    // Breaks are counted, not lines with text, so "a" followed by CR LF is two lines high.
    int lines = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            ++lines;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    return lines * LineAdvanceDev() / std::fabs(FactorY());
}

Picture Canvas::Image() const {
    Picture p;
    p.Width = devW_;
    p.Height = devH_;
    p.TwipsPerPixel = twpp_;
    p.BackColor = backColor_;
    // The list is copied, so later drawing does not alter a picture already taken.
    p.Ops = ops_;
    return p;
}

// Calls no Changed, and leaves the pixel size and the onChanged callback in place as well.
void Canvas::Reset() {
    scaleMode_ = vbTwips;
    userLeft_ = userTop_ = userWidth_ = userHeight_ = 0;
    curX_ = curY_ = 0;
    drawWidth_ = 1;
    drawStyle_ = vbSolid;
    foreColor_ = vbButtonText;
    backColor_ = vbButtonFace;
    font_ = platform::Font{};
    autoRedraw_ = false;
    ops_.clear();
}

// ---- Saving pictures

namespace {

RecordingPictureWriter g_recorder;
PictureWriter* g_writer = nullptr;

}  // namespace

PictureWriter* SetPictureWriter(PictureWriter* writer) {
    PictureWriter* old = g_writer;
    g_writer = writer;
    return old;
}

std::optional<std::string> EncodePicture(const Picture& picture) {
    // Without an installed writer the recorder takes the picture and keeps a copy of it in
    // Encoded.
    return (g_writer ? *g_writer : static_cast<PictureWriter&>(g_recorder)).EncodeBitmap(picture);
}

}  // namespace platform
