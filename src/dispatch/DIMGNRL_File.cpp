#include "dispatch/DIMGNRL_File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <span>
#include <system_error>
#include <utility>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Format.h"
#include "dispatch/DIMGNRL_Record.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Activation.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "model/DIMINIT_File.h"
#include "model/DIMSETPAR.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"
#include "platform/Product.h"
#include "platform/Runtime.h"

namespace DIMGNRL {

namespace fs = std::filesystem;

namespace {

// Why a record that passed the reader still names no analysis of this program ("" when it names
// one): every analysis has an input check, so a test number or distribution problem without one
// could never be checked or computed.
std::string UnknownAnalysis(const AnalysisRec& rec) {
    if (rec.LastParPos <= 0) return "";
    if (rec.IsTestAnalysis) {
        if (!SELLIST::RoutedProcedureName(SELLIST::Role::CheckInput, rec.TestNo).empty()) return "";
        return "the test number " + std::to_string(rec.TestNo) + " names no test";
    }
    if (!SELLIST::RoutedDistrProcedureName(SELLIST::Role::CheckInput, rec.DistrParNo,
                                           rec.ProcedureKind, rec.ParVariant, rec.NoOfSamples)
             .empty())
        return "";
    return "the distribution number " + std::to_string(rec.DistrParNo) +
           " with these options names no problem";
}

// The largest number a value box takes: a typed number holds at most eight digits before its
// point (kWholeDigits). A row read from a file beyond it was typed into no window, and computing
// with such a number can take without end (a distribution at 1e308 degrees of freedom).
constexpr double kLargestBoxNumber = 99999999;
static_assert(kWholeDigits == 8, "kLargestBoxNumber is the largest number of kWholeDigits digits");

// Why a text that opening writes into a value box is none the box takes ("" when it takes it),
// judged as a user's edit of the box is (TypedNumberRefusal): one number as written, within
// kLargestBoxNumber. A number written with an exponent, as the text of a single may come
// ("1E-05"), is taken whole: text becomes the same number written out ("0.00001"), which the box
// shows and the analysis computes with, provided its digits fit the box. An empty text, blanks or
// "-" hold no value, which the box shows as such.
std::string NotABoxNumber(const std::string& what, std::string& text) {
    const std::string said = what + " holds \"" + text + "\"";
    if (!(std::fabs(ValLocale(text)) <= kLargestBoxNumber))
        return said + ", beyond the largest number a value box takes";
    const std::string plain = PlainNumberText(platform::Trim(text));
    if (plain != platform::Trim(text)) {
        if (plain.size() > static_cast<size_t>(kValueBoxWidth))
            return said + ", more digits than a value box holds";
        text = plain;
    }
    if (!TypedNumberRefusal(text, NumberShape::One, 0, 0, false).empty())
        return said + ", which is no number";
    return "";
}

// A row as a message names it: by its caption, or by its place when it has none.
std::string RowName(int id, int place) {
    const std::span<const DIMSETPAR::ParDescriptor> rows = DIMSETPAR::Descriptors();
    if (id >= 0 && id < static_cast<int>(rows.size()) && rows[id].Label && *rows[id].Label)
        return "the row \"" + StripAmpersand(rows[id].Label) + "\"";
    return "row " + std::to_string(place + 1);
}

// Why a record holds a text that no value box of its window takes ("" when there is none): its
// rows, a Table's or Graph's range and curve values, and the texts of a simulation panel. A file
// that holds one is refused whole, with one message, rather than opened into boxes that refuse it
// character by character, read as another number ("1-4" as 1) or into a calculation that does not
// end. A number written with an exponent is written out in rec (NotABoxNumber).
std::string TextNoBoxTakes(AnalysisRec& rec) {
    std::string why;
    const auto check = [&why](const std::string& what, std::string& text) {
        if (why.empty()) why = NotABoxNumber(what, text);
    };
    for (int i = 0; i <= rec.LastParPos; ++i) check(RowName(rec.ParId[i], i), rec.ParText[i]);
    if (rec.WinKind == SELLIST::kTableWindow || rec.WinKind == SELLIST::kGraphWindow) {
        check("the start of the X range", rec.XminText);
        check("the end of the X range", rec.XmaxText);
        check("the step of the X range", rec.XstepText);
        // The curve values one by one, the blanks between them kept.
        std::string values;
        size_t k = 0;
        while (k < rec.ZValuesText.size()) {
            const size_t end = std::min(rec.ZValuesText.find(' ', k), rec.ZValuesText.size());
            std::string value = rec.ZValuesText.substr(k, end - k);
            if (!value.empty()) check("a curve value", value);
            values += value;
            if (end < rec.ZValuesText.size()) values += ' ';
            k = end + 1;
        }
        rec.ZValuesText = values;
    }
    if (rec.WinKind == SELLIST::kMonteCarloWindow || rec.IsGroupSeq) {
        for (int k = 0; k <= rec.NoOfInterim; ++k) {
            const std::string of = " of analysis " + std::to_string(k + 1);
            check("sample size 1" + of, rec.Size1Text[k]);
            check("sample size 2" + of, rec.Size2Text[k]);
            check("the level to reject H0" + of, rec.RejectH0Text[k]);
            check("the probability to accept H0" + of, rec.AcceptH0Text[k]);
        }
        check("the number of simulations", rec.MaxNoOfSimText);
        check("the seed", rec.SeedText);
    }
    return why;
}

// The user's phrase for a failed system call.
std::string ReasonOf(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "The Disk Is Full.";
        case EACCES:
        case EPERM:
            return "Permission Denied.";
        case EROFS:
            return "The Disk Is Write-Protected.";
        case ENOENT:
        case ENOTDIR:
            return "The Folder Does Not Exist.";
        case EISDIR:
            return "The Name Is That of a Folder.";
        case ENAMETOOLONG:
            return "The Name Is Too Long.";
        default: {
            std::string s = std::strerror(err);
            return s + ".";
        }
    }
}

WriteCall& InstalledWriteCall() {
    static WriteCall call;
    return call;
}

bool WriteAll(int fd, std::string_view data) {
    const WriteCall& call = InstalledWriteCall();
    while (!data.empty()) {
        const ssize_t n =
            call ? call(fd, data.data(), data.size()) : ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// What the user is told of a failed save: why, and what became of the file that was there.
std::string Unchanged(const std::string& why) {
    return why + DIMGLOB.NL + "An Existing File of That Name Is Unchanged.";
}

bool CopyContents(int from, int to) {
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!WriteAll(to, std::string_view(buffer.data(), static_cast<size_t>(n)))) return false;
    }
}

// Opens the file that was stat'ed as old, provided it is still that regular file (never a pipe
// put there since, whose open would wait for a reader).
int OpenSame(const fs::path& target, const struct stat& old, int flags) {
    const int fd = ::open(target.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat now {};
    if (::fstat(fd, &now) != 0 || !S_ISREG(now.st_mode) || now.st_ino != old.st_ino ||
        now.st_dev != old.st_dev) {
        ::close(fd);
        errno = EAGAIN;
        return -1;
    }
    return fd;
}

// Writes the backup's contents into the file that was stat'ed as old, in place of what is there.
bool PutBackContents(const fs::path& target, const struct stat& old, const std::string& backup) {
    const int from = ::open(backup.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) return false;
    const int to = OpenSame(target, old, O_WRONLY);
    bool ok = to >= 0 && ::ftruncate(to, 0) == 0 && CopyContents(from, to) && ::fsync(to) == 0;
    if (to >= 0 && ::close(to) != 0) ok = false;
    ::close(from);
    return ok;
}

// Writes the file in place, for a file a replacement could not give back its owner, group or
// links: the old contents are first copied to a backup beside it, which a failed write puts
// back into the file; the backup is removed after a complete write or once they are back, and
// named only where they could not be put back.
bool WriteInPlace(const fs::path& target, const struct stat& old, std::string_view data,
                  std::string& reason) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string backup = (folder / (target.filename().string() + ".backup-XXXXXX")).string();
    const int in = OpenSame(target, old, O_RDONLY);
    if (in < 0) {
        reason = Unchanged(ReasonOf(errno));
        return false;
    }
    const int saved = ::mkstemp(backup.data());
    bool ok = saved >= 0 && CopyContents(in, saved) && ::fsync(saved) == 0;
    int err = errno;
    ::close(in);
    if (saved >= 0) {
        // The backup is readable by whoever could read the file (best effort).
        if (ok && ::fchown(saved, old.st_uid, old.st_gid) == 0) ::fchmod(saved, old.st_mode & 0777);
        if (::close(saved) != 0 && ok) {
            ok = false;
            err = errno;
        }
    }
    if (!ok) {
        if (saved >= 0) ::unlink(backup.c_str());
        reason = Unchanged(ReasonOf(err));
        return false;
    }

    const int fd = OpenSame(target, old, O_WRONLY);
    if (fd < 0) {
        // Not begun: the file is as it was.
        reason = Unchanged(ReasonOf(errno));
        ::unlink(backup.c_str());
        return false;
    }
    errno = 0;
    ok = ::ftruncate(fd, 0) == 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
    err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok) {
        ::unlink(backup.c_str());
        return true;
    }
    const std::string why = err != 0 ? ReasonOf(err) : "The File Could Not Be Written.";
    // The old contents go back into the file, so that every name of it holds them again (on a
    // full disk they fit: emptying the file gave back the room the new contents took). Only
    // where they cannot go back is the backup the place to find them.
    if (PutBackContents(target, old, backup)) {
        ::unlink(backup.c_str());
        reason = Unchanged(why);
        return false;
    }
    reason = why + DIMGLOB.NL + "Its Old Contents Are Kept in " + backup + ".";
    return false;
}

}  // namespace

std::string FailedWriteReason(const std::string& path, const std::string& why) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 ? Unchanged(why) : why;
}

WriteCall SetWriteCall(WriteCall call) {
    return std::exchange(InstalledWriteCall(), std::move(call));
}

bool WriteWholeFile(const std::string& path, std::string_view data, std::string& reason) {
    if (path.empty()) {
        reason = ReasonOf(ENOENT);
        return false;
    }
    std::error_code ec;
    fs::path target(path);
    // Follow a symbolic link, so that the link keeps pointing at the saved file.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved;
    }
    mode_t mode = NewFileMode();
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    // What the user is told: why, and only where something of that name was there, that it is
    // unchanged (a new name leaves nothing behind to speak of).
    const auto failed = [&reason, exists](const std::string& why) {
        reason = exists ? Unchanged(why) : why;
        return false;
    };
    if (exists) {
        if (S_ISDIR(st.st_mode)) return failed(ReasonOf(EISDIR));
        // A pipe or a device would be replaced by a regular file (or, written into, would block).
        if (!S_ISREG(st.st_mode))
            return failed("The Name Is That of a Device or a Pipe, Not of a File.");
        // Renaming over a write-protected file would replace it: refuse as writing into it would.
        if (::access(target.c_str(), W_OK) != 0) return failed(ReasonOf(errno));
        mode = st.st_mode & 07777;
        // A replacement would leave the other names of the file with the old contents.
        if (st.st_nlink > 1) return WriteInPlace(target, st, data, reason);
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return failed(ReasonOf(errno));
    // The replacement gets the owner and group of the file it replaces, or the file is written
    // in place (a file of another owner, saved by one who may not give files away).
    struct stat made {};
    if (exists && ::fstat(fd, &made) == 0 &&
        (made.st_uid != st.st_uid || made.st_gid != st.st_gid) &&
        ::fchown(fd, st.st_uid, st.st_gid) != 0) {
        ::close(fd);
        ::unlink(temp.c_str());
        return WriteInPlace(target, st, data, reason);
    }
    errno = 0;
    bool ok = WriteAll(fd, data);
    int err = ok ? 0 : errno;
    if (ok && (::fsync(fd) != 0 || ::fchmod(fd, mode) != 0)) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return failed(err != 0 ? ReasonOf(err) : "The File Could Not Be Written.");
    }
    // Make the rename itself durable; a failure here leaves a complete file either way.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool ReadFileStart(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes,
                   std::string& reason) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = ReasonOf(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        reason = "It Is Not a File.";
        return false;
    }
    bytes.resize(maxBytes);
    size_t got = 0;
    while (got < maxBytes) {
        const ssize_t n = ::read(fd, bytes.data() + got, maxBytes - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = ReasonOf(errno);
            ::close(fd);
            bytes.clear();
            return false;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Analysis files

bool SaveAnalysisFile(const std::string& path) {
    DimGlob& g = DIMGLOB;
    if (g.CurWin < 1 || g.CurWin >= static_cast<int>(g.WinAnalysis.size())) return false;
    const std::string title = "Save Analysis";
    const std::string failed = "The Analysis Could Not Be Saved to " + path + "." + g.NL;

    std::vector<uint8_t> bytes;
    const RecordResult rec = EncodeAnalysisRecord(g.WinAnalysis[g.CurWin], bytes);
    if (!rec.ok()) {
        platform::MsgBox(failed + "Its Texts Hold " + rec.detail +
                             " Characters; an Analysis File Holds at Most 1,500.",
                         platform::vbExclamation, title);
        return false;
    }
    std::string reason;
    if (!WriteWholeFile(path,
                        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        reason)) {
        platform::MsgBox(failed + reason, platform::vbExclamation, title);
        return false;
    }
    g.WinChanged[g.CurWin].Changed = false;
    return true;
}

bool OpenAnalysisFile(const std::string& path) {
    const std::string title = "Open Analysis";
    const std::string file = "The File " + path;
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!ReadFileStart(path, kAnalysisRecordLength, bytes, reason)) {
        platform::MsgBox(file + " Could Not Be Read." + DIMGLOB.NL + reason,
                         platform::vbExclamation, title);
        return false;
    }
    AnalysisRec rec;
    const RecordResult result = bytes.empty() ? RecordResult{RecordStatus::NoAnalysis, {}}
                                              : DecodeAnalysisRecord(bytes, rec);
    if (!result.ok()) {
        std::string why;
        switch (result.status) {
            case RecordStatus::NoAnalysis:
                why = " Holds No Analysis.";
                break;
            case RecordStatus::Short:
                why = " Is Not a Complete Analysis File: It Ends Before the Last Field.";
                break;
            case RecordStatus::Overlong:
                why = " Is Not an Analysis File: Its Texts Run Past the End of the Record.";
                break;
            default:
                why = " Is Not a Valid Analysis File: " + result.detail + ".";
                break;
        }
        platform::MsgBox(file + why, platform::vbExclamation, title);
        return false;
    }
    const DIMINIT::FileCommandSeams& seams = DIMINIT::FileSeams();
    std::string unknown = UnknownAnalysis(rec);
    if (unknown.empty()) unknown = TextNoBoxTakes(rec);
    if (unknown.empty() && seams.CheckRecord) unknown = seams.CheckRecord(rec);
    if (!unknown.empty()) {
        platform::MsgBox(file + " Is Not a Valid Analysis File: " + unknown + ".",
                         platform::vbExclamation, title);
        return false;
    }

    // The record has passed: only now is a window created for it.
    DimGlob& g = DIMGLOB;
    const int previous = g.CurWin;
    DIMINIT::FileCommand(rec.WinKind);
    if (g.CurWin < 1 || g.CurWin >= static_cast<int>(g.WinAnalysis.size())) return false;
    AnalysisRec& slot = g.WinAnalysis[g.CurWin];
    const int16_t formIndex = slot.FormIndex;
    slot = std::move(rec);
    slot.FormIndex = formIndex;
    ForgetDerivedValues();  // none of a window that had this number before
    if (seams.RestoreAnalysis) seams.RestoreAnalysis();
    // The rows filled from data tables take their whole values again before anything is computed.
    // Rows that ask for a table no grid holds are no analysis: the window goes again, unchanged
    // and unasked, and the analysis active before is active again.
    if (const std::string tooLarge = DeriveRowsAgain(); !tooLarge.empty()) {
        if (seams.DiscardOpenedWindow) seams.DiscardOpenedWindow(previous);
        platform::MsgBox(file + " Is Not a Valid Analysis File: " + tooLarge + ".",
                         platform::vbExclamation, title);
        return false;
    }
    if (slot.WinKind == SELLIST::kTableWindow || slot.WinKind == SELLIST::kGraphWindow) {
        g.ResultValid = false;
        if (seams.CalcTableGraph) seams.CalcTableGraph();
    }
    // The analysis as opened is the analysis saved: it is written into its record as any later
    // store writes it (the window's own caption and place), so that only what the user changes
    // afterwards makes Exit or a close ask to save it.
    if (seams.StoreAnalysis) seams.StoreAnalysis();
    g.WinChanged[g.CurWin].Changed = false;
    // The opened analysis is the active one at once: its menu entries follow its record (the
    // window was activated while it was still empty).
    SELLIST::WindowActivated();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Save dialog

std::string DefaultSaveFileName(std::string_view ext) {
    const DimGlob& g = DIMGLOB;
    int kind = SELLIST::ActiveWindowKind();
    static constexpr const char* kWord[] = {"Calc", "Table", "Graph", "Monte"};
    const int index[] = {g.CurCalcWin, g.CurTableWin, g.CurGraphWin, g.CurMonteWin};
    if (kind < 0 || kind > 3) kind = 0;
    std::string name = kWord[kind] + std::to_string(index[kind]);
    if (g.SummaryShown)
        name += "Summary";
    else if (g.DistrGraphShown)
        name += "Distribution";
    name += ".";
    name += ext;
    return name;
}

std::optional<std::string> GetSaveFileName(std::string_view ext) {
    platform::FileDialogRequest req;
    req.flags = platform::cdlOFNOverwritePrompt | platform::cdlOFNHideReadOnly |
                platform::cdlOFNPathMustExist;
    req.fileName = DefaultSaveFileName(ext);
    if (ext == "dim")
        req.filter = std::string(platform::ProductWord) + " Files (*.dim)|*.dim";
    else if (ext == "rtf")
        req.filter = "Rich Text Files (*.rtf)|*.rtf";
    else if (ext == "bmp")
        req.filter = "Graph Files (*.bmp)|*.bmp";
    req.filter += std::string(req.filter.empty() ? "" : "|") + "All Files (*.*)|*.*";
    req.filterIndex = 1;
    req.defaultExtension = std::string(ext);
    return platform::ShowSaveDialog(req);
}

}  // namespace DIMGNRL
