/*
 * Counts each beep and then passes it on to the installed service, if there is one; the service
 * pointer and the counter are process-wide globals.
 */
#include "platform/Beep.h"

namespace platform {

namespace {
BeepService* g_service = nullptr;
long g_count = 0;
}  // namespace

BeepService::~BeepService() = default;

BeepService* SetBeepService(BeepService* service) {
    BeepService* previous = g_service;
    g_service = service;
    return previous;
}

void Beep() {
    ++g_count;
    if (g_service) g_service->Beep();
}

long BeepCount() {
    return g_count;
}
void ResetBeepCount() {
    g_count = 0;
}

}  // namespace platform
