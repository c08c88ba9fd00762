#pragma once

// The mouse pointer's position on the screen, in twips. The Qt binding reads the pointer;
// headless, the position is whatever a test set (0, 0 at the start).

namespace platform {

struct PointTwips {
    int x = 0;
    int y = 0;
    bool operator==(const PointTwips&) const = default;
};

class CursorService {
  public:
    virtual ~CursorService();
    virtual PointTwips CursorPos() = 0;
};

// Installs a service; nullptr brings back the headless default. Returns the previous one
// (nullptr for the headless default).
CursorService* SetCursorService(CursorService* service);

PointTwips CursorPosTwips();

// The position the headless default reports.
void SetHeadlessCursorPos(PointTwips position);

}  // namespace platform
