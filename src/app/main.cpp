#include <QApplication>
#include <string>

#include "model/StartUp.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "platform/Product.h"
#include "qt/QtBinding.h"
#include "qt/QtServices.h"

namespace {

// The main window until the window layer brings its own: an empty multiple-document window.
class MainWindow : public platform::Form {
  public:
    MainWindow() : Form("frmMain", platform::FormRole::MdiParent) {}

  protected:
    void Design() override {
        SetCaption(std::string(platform::ProductWord) + " " + platform::VersionText);
        Move(0, 0, 1024 * platform::kTwipsPerPixel, 768 * platform::kTwipsPerPixel);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallQtServices();
    InstallQtBinding();
    qtbinding::SetQuitWhenMainWindowUnloads(true);

    MainWindow& main = platform::Instance<MainWindow>();
    StartUp::WindowHooks hooks;
    hooks.CreateMainWindow = [&main](const std::string& caption) {
        main.Load();
        if (!caption.empty()) main.SetCaption(caption);
        main.Show();
    };
    StartUp::SetWindowHooks(std::move(hooks));
    StartUp::Main();
    if (!main.Loaded()) main.Show();  // start-up brought up no window: show the empty one

    const int rc = app.exec();
    for (platform::Form* f : std::vector<platform::Form*>(platform::Forms())) f->Unload();
    RemoveQtBinding();
    RemoveQtServices();
    return rc;
}
