#pragma once

// The product's name and version as the program shows them (main caption, help-file name).
namespace platform {

inline constexpr const char* ProductWord = "Quantorel";
inline constexpr const char* VersionText = "3.0";

}  // namespace platform
