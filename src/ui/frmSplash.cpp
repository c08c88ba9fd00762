#include "ui/frmSplash.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "numerics/DIMGNRL.h"
#include "platform/Color.h"
#include "platform/Product.h"
#include "platform/Runtime.h"

std::string ProgramVersionText() {
    // The version is "major.minor" or "major.minor.revision"; missing parts are 0.
    int parts[3] = {0, 0, 0};
    std::string_view v = platform::VersionText;
    for (int& part : parts) {
        if (v.empty()) break;
        const size_t dot = v.find('.');
        part = platform::CInt(platform::Val(v.substr(0, dot)));
        v = dot == std::string_view::npos ? std::string_view() : v.substr(dot + 1);
    }
    return "Version " + std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." +
           std::to_string(parts[2]);
}

void DrawEmblem(platform::PictureBox& picture) {
    constexpr double kShift = 2.5;       // the alternative's mean, in standard deviations
    constexpr double kCritical = 1.645;  // one-sided 5 % point of the null distribution
    const auto density = [](double z) {
        return std::exp(-0.5 * z * z) / std::sqrt(DIMGNRL::kTwoPi);
    };
    platform::Canvas& c = picture.canvas();
    c.Cls();
    c.Scale(-3.2, 0.46, 5.7, -0.03);
    c.SetDrawWidth(1);
    for (double x = kCritical; x <= 5.5; x += 0.05)  // power: the alternative beyond the point
        c.Line(x, 0, x, density(x - kShift), platform::RGB(160, 200, 240));
    c.SetDrawWidth(2);
    for (const auto& [mean, color] :
         {std::pair{0.0, platform::RGB(0, 0, 128)}, std::pair{kShift, platform::RGB(192, 0, 0)}}) {
        c.SetCurrentX(-3.0);
        c.SetCurrentY(density(-3.0 - mean));
        for (double x = -3.0; x <= 5.5; x += 0.05) c.LineTo(x, density(x - mean), color);
    }
    c.SetDrawWidth(1);
    c.Line(-3.1, 0, 5.6, 0, platform::vbBlack);
}

void frmSplash::Design() {
    SetBorderStyle(platform::vbBSNone);
    SetControlBox(false);
    SetMinButton(false);
    SetMaxButton(false);
    SetClientSize(7000, 4200);
    SetKeyPreview(true);
    Frame1.Move(120, 60, 6760, 4020);
    Image1.SetContainer(Frame1);
    Image1.SetBorderStyle(0);
    Image1.SetBackColor(platform::vbWhite);
    Image1.Move(240, 360, 1455, 1455);
    lblProductName.SetContainer(Frame1);
    lblProductName.SetCaption(platform::ProductWord);
    lblProductName.SetFontSize(24);
    lblProductName.SetFontBold(true);
    lblProductName.Move(1900, 360, 4600, 600);
    lblVersion.SetContainer(Frame1);
    lblVersion.Move(1900, 1080, 4600, 300);
    lblPlatform.SetContainer(Frame1);
    lblPlatform.SetWordWrap(true);
    lblPlatform.Move(240, 2000, 6280, 840);
    lblHelp.SetContainer(Frame1);
    lblHelp.SetWordWrap(true);
    lblHelp.Move(240, 2940, 6280, 600);
    lblAddress.SetContainer(Frame1);
    lblAddress.Move(240, 3600, 6280, 255);

    // A click anywhere on the splash closes it.
    const auto close = [this] { Unload(); };
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             &Frame1, &Image1, &lblProductName, &lblVersion, &lblPlatform, &lblHelp, &lblAddress})
        c->OnClick = close;
}

void frmSplash::Form_Load() {
    DrawEmblem(Image1);
    lblVersion.SetCaption(ProgramVersionText());
    lblPlatform.SetCaption(
        "To start a new session open the File menu and choose one of New Calculation, New Table, "
        "New Graph or New Monte Carlo Simulation. Then choose  from one of the Test or "
        "Distribution Parameters menus.");
    lblHelp.SetCaption(
        "Press key F1 or use Current Analysis menu to get an explanation of the current test or "
        "for any other assistance.");
    lblAddress.SetCaption("");
}

void frmSplash::Form_Click() {
    Unload();
}

// Any key that types a character closes the splash.
void frmSplash::Form_KeyPress(int& KeyAscii) {
    (void)KeyAscii;
    Unload();
}
