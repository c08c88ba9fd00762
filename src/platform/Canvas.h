#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Units.h"

// The drawing surface of a form, a picture box or a printer page. Every drawing operation is
// recorded in a display list in device twips (from the surface's top-left corner); the display
// list is the surface's persistent image: the Qt binding paints it, copies it and saves it.
namespace platform {

// Line styles (DrawStyle).
inline constexpr int vbSolid = 0, vbDash = 1, vbDot = 2, vbDashDot = 3, vbDashDotDot = 4,
                     vbInvisible = 5, vbInsideSolid = 6;

// What Line draws: a straight line, a rectangle outline ("B") or a filled rectangle ("BF").
enum class LineShape { Line, Box, FilledBox };

// Use the surface's ForeColor.
inline constexpr Color kForeColor = 0xFFFFFFFFu;

struct DrawOp {
    enum class Kind { Line, Box, FilledBox, Text, Point };
    Kind kind = Kind::Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips; Text and Point use (x1, y1) only
    Color color = vbBlack;                  // may be a system colour
    int width = 1;                          // pen width in device pixels (DrawWidth)
    int style = vbSolid;                    // DrawStyle
    std::string text;                       // Text: one line, its top-left corner at (x1, y1)
    Font font;                              // Text
    // Text turned a quarter turn anticlockwise, reading upwards: (x1, y1) is then the lower
    // left corner of its line, the tops of the letters towards x1.
    bool turned = false;
};

// A snapshot of a surface: what is copied to the clipboard or saved as a bitmap.
struct Picture {
    double Width = 0, Height = 0;  // drawable size in twips
    double TwipsPerPixel = kTwipsPerPixel;
    Color BackColor = vbWhite;
    std::vector<DrawOp> Ops;
};

class Canvas {
  public:
    explicit Canvas(double twipsPerPixel = kTwipsPerPixel);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    virtual ~Canvas() = default;

    // ---- The device: drawable size in twips, set by the owner (picture box, form, printer).
    void SetDeviceSize(double widthTwips, double heightTwips);
    double DeviceWidth() const { return devW_; }
    double DeviceHeight() const { return devH_; }
    double TwipsPerPixel() const { return twpp_; }

    // ---- Outer size of the surface in twips (the picture box or the printer page). Setting it
    // resizes a picture box; the printer keeps its page size.
    virtual double Width() const { return devW_; }
    virtual double Height() const { return devH_; }
    virtual void SetWidth(double twips);
    virtual void SetHeight(double twips);
    virtual bool IsPrinter() const { return false; }

    // ---- Coordinate system.
    int ScaleMode() const { return scaleMode_; }
    void SetScaleMode(
        int mode);  // vbTwips, vbPixels, vbPoints, vbInches, ...; vbUser keeps the scale
    double ScaleLeft() const;
    double ScaleTop() const;
    double ScaleWidth() const;
    double ScaleHeight() const;
    void SetScaleLeft(double v);  // each of these switches to a user scale
    void SetScaleTop(double v);
    void SetScaleWidth(double v);
    void SetScaleHeight(double v);
    // User coordinates: (x1, y1) is the top-left corner, (x2, y2) the bottom-right corner.
    void Scale(double x1, double y1, double x2, double y2);
    void ScaleDefault();  // back to twips with the origin at the top-left corner
    // Converts a horizontal (vertical) extent between scale modes; vbUser means this surface's
    // scale.
    double ScaleX(double v, int fromMode, int toMode) const;
    double ScaleY(double v, int fromMode, int toMode) const;

    // ---- Drawing state.
    double CurrentX() const;
    double CurrentY() const;
    void SetCurrentX(double x);
    void SetCurrentY(double y);
    int DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int w);  // pixels, at least 1
    int DrawStyle() const { return drawStyle_; }
    void SetDrawStyle(int s);  // 0..6
    Color ForeColor() const { return foreColor_; }
    void SetForeColor(Color c) { foreColor_ = c; }
    Color BackColor() const { return backColor_; }
    void SetBackColor(Color c);  // like the classic toolkit, this also erases the drawing
    const platform::Font& Font() const { return font_; }
    void SetFont(const platform::Font& f) { font_ = f; }
    void SetFontName(std::string_view name) { font_.Name = std::string(name); }
    void SetFontSize(double size) { font_.Size = size; }
    void SetFontBold(bool bold) { font_.Bold = bold; }
    void SetFontItalic(bool italic) { font_.Italic = italic; }
    bool AutoRedraw() const { return autoRedraw_; }
    void SetAutoRedraw(bool v) { autoRedraw_ = v; }

    // ---- Drawing.
    // Prints text with its top-left corner at the current position. A line break inside the text
    // (CR LF, CR or LF) moves to the left edge one line down. Print then ends the line (left edge,
    // one line down); PrintContinue leaves the position just after the text.
    void Print(std::string_view text = {});
    void PrintContinue(std::string_view text);
    // One line of text turned to read upwards (a vertical axis title), starting at the current
    // position, which is the lower left corner of its line; the position moves up by its width.
    void PrintTurned(std::string_view text);
    // A line, box outline or filled box from (x1, y1) to (x2, y2) in scale units; the current
    // position moves to (x2, y2).
    void Line(double x1, double y1, double x2, double y2, Color color = kForeColor,
              LineShape shape = LineShape::Line);
    // From the current position to (x2, y2).
    void LineTo(double x2, double y2, Color color = kForeColor, LineShape shape = LineShape::Line);
    void PSet(double x, double y, Color color = kForeColor);
    // Erases the drawing and moves the current position to (0, 0).
    void Cls();
    void Refresh() { Changed(); }

    // Width and height of a text in the current font and scale units: the widest line, and the
    // number of lines times the line height (an empty text counts as one line).
    double TextWidth(std::string_view text) const;
    double TextHeight(std::string_view text) const;

    // Device twips (from the top-left corner) to scale units and back.
    double DeviceToScaleX(double twips) const { return FromDevX(twips); }
    double DeviceToScaleY(double twips) const { return FromDevY(twips); }
    double ScaleToDeviceX(double x) const { return ToDevX(x); }
    double ScaleToDeviceY(double y) const { return ToDevY(y); }

    // ---- The persistent image.
    const std::vector<DrawOp>& Ops() const { return ops_; }
    Picture Image() const;

    // Forgets everything (drawing, scale, colours, font) as a new surface; keeps the device size.
    void Reset();

    // Called after every change of the drawing; the owner forwards it to the display.
    std::function<void()> onChanged;

  protected:
    void SetTwipsPerPixel(double twpp) { twpp_ = twpp > 0 ? twpp : kTwipsPerPixel; }
    virtual void Changed();
    void AddOp(DrawOp op);
    double FactorX() const;  // device twips per scale unit
    double FactorY() const;
    double ToDevX(double x) const;
    double ToDevY(double y) const;
    double FromDevX(double x) const;
    double FromDevY(double y) const;
    double LineAdvanceDev() const;
    void PrintImpl(std::string_view text, bool endLine);
    // A text drawn at the current point in the current font and colour.
    DrawOp TextOp(std::string_view text) const;

    double twpp_;
    double devW_ = 0, devH_ = 0;
    int scaleMode_ = vbTwips;
    double userLeft_ = 0, userTop_ = 0, userWidth_ = 0, userHeight_ = 0;
    double curX_ = 0, curY_ = 0;  // device twips
    int drawWidth_ = 1;
    int drawStyle_ = vbSolid;
    Color foreColor_ = vbButtonText;
    Color backColor_ = vbButtonFace;
    platform::Font font_;
    bool autoRedraw_ = false;
    std::vector<DrawOp> ops_;
};

// Twips per unit of a fixed scale mode (vbTwips 1, vbPoints 20, vbPixels the device pixel,
// vbInches 1440, vbMillimeters 56.7, vbCentimeters 567); 0 for vbUser.
double TwipsPerUnit(int scaleMode, double twipsPerPixel);

// ---- A picture as a bitmap file. The writer only encodes: it hands back the bytes of the BMP
// file, which the program writes itself, through the descriptor it checks every write of, so that
// a file cut short (a full disk at the last buffered write) is reported and never taken for a
// saved picture. The Qt binding renders and encodes; the headless writer records the picture.
class PictureWriter {
  public:
    virtual ~PictureWriter() = default;
    // The bytes of the picture as a BMP file; nullopt where it could not be encoded.
    virtual std::optional<std::string> EncodeBitmap(const Picture& picture) = 0;
};
// Installs a writer (not owned); nullptr restores the headless recorder. Returns the previous.
PictureWriter* SetPictureWriter(PictureWriter* writer);
// The bytes of the picture as a BMP file, by the installed writer; nullopt when it could not be
// encoded.
std::optional<std::string> EncodePicture(const Picture& picture);

// In tests:
//   platform::ScopedService<platform::RecordingPictureWriter, platform::PictureWriter,
//                           platform::SetPictureWriter> saved;
class RecordingPictureWriter : public PictureWriter {
  public:
    std::optional<std::string> EncodeBitmap(const Picture& picture) override {
        Encoded.push_back(picture);
        if (!Result) return std::nullopt;
        return Bytes;
    }
    std::vector<Picture> Encoded;
    bool Result = true;                // whether the picture can be encoded
    std::string Bytes = "BM-picture";  // what an encoded picture is
};

}  // namespace platform
