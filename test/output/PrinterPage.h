#pragma once

#include "platform/Font.h"
#include "platform/Printer.h"
#include "platform/ScopedService.h"

// A printer page whose output is recorded for the holder's lifetime: the recording backend is
// installed before the page reads its paper from it, and the page prints in the output's 9-point
// regular Arial (headless, 90 twips a character), so what is centred on it can be measured.
struct RecordedPrinterPage {
    platform::ScopedService<platform::RecordingPrinter, platform::PrinterBackend,
                            platform::SetPrinterBackend>
        backend;
    platform::PrinterDevice printer;

    RecordedPrinterPage() { printer.SetFont(platform::Font{"Arial", 9, false}); }
};
