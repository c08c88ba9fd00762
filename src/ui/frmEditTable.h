#pragma once

#include "platform/Controls.h"
#include "ui/OutputEditor.h"

// The format editor: one modal dialog with three uses. It edits the heading lines and the output
// font of a table (with the columns per block and the decimals), of a calculation or Monte Carlo
// output in the output preview, and the text and font of the summary statement. Each use prepares
// it (PrepareFor), shows it modally and reads the result: OK has stored the text (heading lines,
// or SummaryText while the summary is shown) and the font; Cancel sets AbortFlag and stores
// nothing. The dialog is only hidden between uses, so it keeps its font choice and lists.
class frmEditTable : public OutputEditor {
  public:
    frmEditTable() : OutputEditor("frmEditTable") {}

    platform::Label lblCol{this, "lblCol"};
    platform::ComboBox cmbCol{this, "cmbCol"};
    platform::Label lblDec{this, "lblDec"};
    platform::ComboBox cmbDec{this, "cmbDec"};

    enum class Use { Table, Output, Summary };
    // Caption, help topic, sizes, text alignment, the text and the font controls of a use; the
    // columns and decimals lists (set to TableColumns and TableDecimals) only for a table.
    void PrepareFor(Use use);

    // The Edit of the output preview and of the Summary window: the editor prepared for the use
    // and shown modally.
    static void EditOutput();
    static void EditSummary();

    // Handlers.
    void cmdOK_Click() override;
    void cmdCancel_Click() override;

  protected:
    void Design() override;
    void Form_Load() override;
};
