/*
 * Answers each position query from the installed service, or from g_headlessPos while none is
 * installed; only the service's pointer is kept, so it must outlive its installation.
 */
#include "platform/Cursor.h"

namespace platform {

namespace {
CursorService* g_service = nullptr;
PointTwips g_headlessPos;
}  // namespace

CursorService::~CursorService() = default;

CursorService* SetCursorService(CursorService* service) {
    CursorService* previous = g_service;
    g_service = service;
    return previous;
}

PointTwips CursorPosTwips() {
    return g_service ? g_service->CursorPos() : g_headlessPos;
}

void SetHeadlessCursorPos(PointTwips position) {
    g_headlessPos = position;
}

}  // namespace platform
