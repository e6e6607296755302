#pragma once
// The main window: the controls placed by hand on every resize, the draw-tools toolbar with an
// option frame per tool, the pixel-mask and main toolbars, the File, Edit, Canvas, Effect,
// Palette and Help menus, the format toolbar, the actual-size preview, and the enabling of
// commands that depend on the undo history, the clipboard and the depth of the current format.
//
// One class, one file per area: fMain.cpp (construction, events), fMainLayout, fMainTools,
// fMainColors, fMainEdit, fMainCanvas, fMainFile, fMainFormats, fMainEffect, fMainReadout,
// fMainKeys, fMainPalette, fMainHelp, fMainDrop.
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

#include "effects/mEffects.h"
#include "engine/cDocument.h"
#include "engine/cIconCanvasEx.h"
#include "image/ColorValue.h"
#include "image/cIcon.h"

class QAction;
class QDialog;
class QKeyEvent;
class QMenu;
class cPalette;
class fAbout;
class fCapture;
class fImport;
class fMaskFix;
class fNew;
class fNewFormat;
class ucIconCanvas;
class ucIconInfo;
class ucIconList;
class ucSlider;
class ucToolbar;
class ucUpDownBox;
class ucColor;
class ucPalettePicker;

class fMain : public QMainWindow {
    Q_OBJECT
public:
    // Menu entries by identifier. Each menu has its own range; separators have none and are not
    // looked up. File's explorer entry is hidden.
    enum FileItem { FileNew = 100, FileOpen, FileSave, FileSaveAs, FileImport, FileImportClipboard, FileExplorer,
                    FileExit };
    enum EditItem { EditUndo = 200, EditRedo, EditCut, EditCopy, EditPaste, EditClear, EditSelectAll };
    // The selection pop-up. The separator above cancel goes with cut, copy and paste when only the
    // text box is up, so it has an identifier too.
    enum SelectionItem { PopupMerge = 300, PopupCut, PopupCopy, PopupPaste, PopupCancelSeparator, PopupCancel };
    enum CanvasItem { CanvasScreenColor = 400, CanvasGrid, CanvasAntialias };
    // The Effect menu and its submenus are the effects table's entries.
    enum EffectItem { EffectFlipH = mEffects::FlipH, EffectFlipV = mEffects::FlipV,
                      EffectRotateLeft = mEffects::RotateLeft, EffectRotateRight = mEffects::RotateRight,
                      EffectAlpha = mEffects::AlphaMenu, EffectColor = mEffects::ColorMenu,
                      EffectEnhance = mEffects::EnhanceMenu, EffectMask = mEffects::FixMask };
    enum AlphaItem { AlphaShadow = mEffects::Shadow, AlphaBlurredShadow = mEffects::BlurredShadow,
                     AlphaFade = mEffects::Fade, AlphaScanLines = mEffects::ScanLines };
    enum ColorItem { ColorColorize = mEffects::Colorize, ColorGreyScale = mEffects::GreyScale,
                     ColorNegative = mEffects::Negative };
    enum EnhanceItem { EnhanceSoften = mEffects::Soften, EnhanceSharpen = mEffects::Sharpen,
                       EnhanceDespeckle = mEffects::Despeckle };
    // Buttons of the main toolbar.
    enum MainButton { MainNew = 1, MainLoad, MainSaveAs, MainUndo, MainRedo, MainCut, MainCopy,
                      MainPaste, MainCapture };
    // Buttons of the format toolbar.
    enum FormatButton { FormatAdd = 1, FormatRemove = 2 };

    // How messages are shown: the answer is the button chosen. Tests replace it.
    using MessageFunction = std::function<QMessageBox::StandardButton(
        const QString& text, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton)>;
    // How the modal dialogs are run (QDialog::exec by default); answers the dialog's result.
    using DialogFunction = std::function<int(QDialog& dialog)>;

    static constexpr int FrameCount = 10;
    static constexpr int MinWidth = 626;
    static constexpr int MinHeight = 515;

    explicit fMain(QWidget* parent = nullptr);
    ~fMain() override;

    void SetMessageFunction(MessageFunction message) { message_ = std::move(message); }
    void SetDialogFunction(DialogFunction run) { runDialog_ = std::move(run); }

    // --- The document and the File menu (fMainFile.cpp) ---
    // The open resource. Changes are told to it (FormatChanged); the window follows its signals.
    cDocument& Document() { return document_; }
    cIcon& Icon() { return document_.Icon(); }
    const cIcon& Icon() const { return document_.Icon(); }
    std::vector<FormatPalette>& FormatPalettes() { return document_.FormatPalettes(); }
    int CurrentFormat() const { return document_.CurrentFormat(); }
    // A new resource of the document's type (create) or the one just loaded into it.
    void NewResource(bool create, bool untitled);
    // Loads a file as the document (command line); on failure tells so and starts a new icon.
    bool OpenResource(const QString& path);
    void UpdateFileInfo(bool untitled);
    bool IsUntitled() const { return document_.IsUntitled(); }
    // Asks whether to save unsaved changes; cancel becomes true when the pending command must
    // not go on (the user cancelled, or chose to save and the save did not happen).
    void QuerySaveChanges(bool& cancel);
    // Runs entry id of the File menu as a click on it would (nothing when disabled).
    void FileMenu(int id);
    QAction* mnuFile(int id) const;
    QMenu* mnuFileTop() const { return fileMenu_; }
    void UpdateFileCommands();
    const QString& OpenSavePath() const { return document_.Path(); }
    const QString& ImportPath() const { return importPath_; }
    const QString& PalettePath() const { return palettePath_; }
    void SetOpenSavePath(const QString& path) { document_.SetPath(path); }
    void SetImportPath(const QString& path) { importPath_ = path; }
    void SetPalettePath(const QString& path) { palettePath_ = path; }
    // The dialogs, made on first use and kept hidden between uses so they remember their choices.
    fNew& NewDialog();
    fImport& ImportDialog();
    fCapture& CaptureDialog();
    // Main toolbar button 9: the capture dialog over the disabled window.
    void ScreenCapture();

    // --- Formats (fMainFormats.cpp) ---
    // Makes format index current everywhere, as a selection in the format list does.
    void SelectFormat(int index);
    void FillFormatList(int index, bool rebuild);
    // Labels the current format's list row.
    void SetFormatItemText();
    void AddFormat();
    void RemoveFormat();
    fNewFormat& NewFormatDialog();
    // Tells the user, once per run, that undo stopped working.
    void ReportUndoFailure();

    // --- Effect menu (fMainEffect.cpp) ---
    QMenu* mnuEffectTop() const { return effectMenu_; }
    QAction* mnuEffect(int id) const;
    QAction* mnuAlpha(int id) const;
    QAction* mnuColor(int id) const;
    QAction* mnuEnhance(int id) const;
    // Enables the entries for the current tool, depth and colour A, as when the menu opens.
    void UpdateEffectCommands();
    // Runs an entry as a click on it would: only when its enabling rule allows it now.
    void RunMenuItem(QAction* item);
    fMaskFix& MaskFixDialog();

    // --- Canvas read-out (fMainReadout.cpp) ---
    void CanvasMouseMove(int button, int shift, int x, int y, bool inSelection);
    void CanvasMouseUp(int button, int shift, int x, int y, bool inSelection);
    void CanvasMouseOut();

    // --- Layout and tools ---
    void LayoutMainWindow();
    // A click on button index of the draw-tools toolbar.
    void ChooseTool(int index);
    void ShowToolOptions();
    int LastDrawingTool() const { return lastDrawingTool_; }

    // --- Command state ---
    void UpdateUndoCommands();
    void UpdateDepthControls();
    void RestoreFormatColors();
    // After a change of format or palette: A and B take their entries again and a palette of at
    // most 8 bits without a true black is warned about.
    void CheckBlackEntry();
    // Follows every change of the system clipboard.
    void ClipboardChanged();

    // --- Commands ---
    // Runs entry id of the Canvas menu as a click on it would (nothing when disabled).
    void CanvasMenu(int id);
    void MainToolbarClick(int index);
    void SetColorScreen(uint32_t color);
    uint32_t ColorScreen() const { return colorScreen_; }
    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void Clear();
    void SelectAll();

    // --- Controls, by their names ---
    ucToolbar* ucToolbarMain() const { return toolbarMain_; }
    ucToolbar* ucToolbarFormat() const { return toolbarFormat_; }
    ucToolbar* ucToolbarDrawTools() const { return toolbarDrawTools_; }
    ucToolbar* ucToolbarPixelMask() const { return toolbarPixelMask_; }
    ucToolbar* ucToolbarFont() const { return toolbarFont_; }
    ucIconList* FormatList() const { return list_; }
    ucIconCanvas* Canvas() const { return canvas_; }
    ucIconInfo* StatusBar() const { return info_; }
    ucSlider* ucAlphaPicker() const { return alphaPicker_; }
    QWidget* picPreview() const { return preview_; }
    ucColor* ucColorScreen() const { return colorScreen__; }
    ucColor* ucColorA() const { return colorA_; }
    ucColor* ucColorB() const { return colorB_; }
    ::ucPalettePicker* ucPalettePicker() const { return palettePicker_; }
    // The alpha the wells of colours A and B show.
    int WellAlpha() const { return wellAlpha_; }
    QWidget* fraDrawTools(int index) const;
    bool IsNoPixelMaskFrame(int index) const;
    QCheckBox* chkImportColorBAsScreen() const { return chkImportColorBAsScreen_; }
    QCheckBox* chkImport32bppOpaque() const { return chkImport32bppOpaque_; }
    QCheckBox* chkExportScreenAsColorB() const { return chkExportScreenAsColorB_; }
    QCheckBox* chkPickAlpha() const { return chkPickAlpha_; }
    QComboBox* cbStraightLineWidth() const { return cbStraightLineWidth_; }
    QComboBox* cbBrushLineWidth() const { return cbBrushLineWidth_; }
    QComboBox* cbEraserBrushLineWidth() const { return cbEraserBrushLineWidth_; }
    QComboBox* cbShapeLineWidth() const { return cbShapeLineWidth_; }
    QComboBox* cbShape() const { return cbShape_; }
    QComboBox* cbFont() const { return cbFont_; }
    QComboBox* cbFontSize() const { return cbFontSize_; }
    QLineEdit* txtText() const { return txtText_; }
    ucUpDownBox* ucEraserTolerance() const { return ucEraserTolerance_; }
    ucUpDownBox* ucARGBTolerance(int index) const;
    QLabel* lblTolerance() const { return lblTolerance_; }
    QLabel* lblHotSpot() const { return lblHotSpot_; }
    QLabel* lblHotSpotV() const { return lblHotSpotV_; }
    QMenu* mnuEditTop() const { return editMenu_; }
    QAction* mnuEdit(int id) const;
    // Pops up over a selection or text box; never in the menu bar.
    QMenu* mnuFrameSelectionTop() const { return selectionMenu_; }
    QAction* mnuFrameSelection(int id) const;
    QAction* mnuCanvas(int id) const;
    // What the preview shows, as last drawn.
    const QImage& PreviewPicture() const { return previewPicture_; }
    // The inner area of the preview, inside its thin edge.
    QRect PreviewArea() const;
    // Draws the canvas's 1:1 picture centred into the preview (also called on CanvasChange).
    void PaintPreview();
    void ClearPreview();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // One menu entry: its identifier (0 for none), a caption ("-" for a separator), its shortcut
    // and what it runs.
    struct MenuItem {
        int id;
        const char* caption;
        QKeySequence key;
        std::function<void(fMain&)> handler;
    };
    // A menu's entries that have identifiers, in menu order.
    using MenuItems = std::vector<std::pair<int, QAction*>>;
    static QAction* pvItem(const MenuItems& items, int id);
    QMenu* pvBuildMenu(const QString& title, std::initializer_list<MenuItem> items, MenuItems& actions);
    void pvFillMenu(QMenu* menu, std::initializer_list<MenuItem> items, MenuItems& actions);
    QAction* pvAddMenuItem(QMenu* menu, const MenuItem& item, MenuItems& actions);
    QMessageBox::StandardButton pvMessage(const QString& text, QMessageBox::Icon icon,
                                          QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                          QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    int pvRunDialog(QDialog& dialog);

    void pvBuildToolbars();
    void pvBuildFrames();
    void pvBuildFileMenu();
    void pvBuildEditMenu();
    void pvBuildCanvasMenu();
    void pvBuildEffectMenu();
    // The action of an entry of the effects table, in whichever menu it sits.
    QAction* pvEffectAction(const mEffects::Effect& effect) const;
    void pvRunEffect(const mEffects::Effect& effect);
    void pvFilter(const mEffects::Effect& filter);
    void pvRotate(bool left);
    void pvFixMask();
    // Keys the window sees before the control that has the focus.
    bool pvPreviewKey(QKeyEvent* event);
    void pvHotSpot(int x, int y);
    void pvReturnToDrawingTool();
    void pvConnect();
    QWidget* pvNewFrame(int index, bool noPixelMask);
    QComboBox* pvWidthList(QWidget* frame, const char* caption, int& x, int32_t cIconCanvasEx::Settings::*width);
    void pvFillFonts();
    void pvApplyFont(bool face);
    void pvShowFormatRow();
    // What the window shows of a recorded change of a format: its list caption and row and
    // the Undo/Redo enabling.
    void pvShowChange(int index);
    void pvFileNew();
    void pvFileOpen();
    void pvFileSave();
    void pvFileSaveAs();
    void pvFileImport();
    void pvFileImportClipboard();
    void pvFileExit();
    bool pvSaveStep();
    void pvRunImport();
    void pvShowWells();
    void pvColorSelected(int slot, uint8_t red, uint8_t green, uint8_t blue, uint8_t index);
    void pvEditEntry(int button, uint8_t index);
    void pvHistoryStep(bool redo);
    void pvUpdateSelectionCommands();
    void pvCanvasMouseDown(int button, int shift, int x, int y, bool inSelection);
    void pvRepaint(bool toolPointer);
    void pvCanvasScreenColor();
    void pvCanvasGrid();
    void pvCanvasAntialias();
    bool pvToolShowsPointer() const;
    bool pvDrawPreviewPicture();
    bool pvIs32() const;
    cIconCanvasEx& pvEngine();

    cDocument document_;
    QString importPath_;
    QString palettePath_;
    bool undoFailureReported_ = false;
    MessageFunction message_;
    DialogFunction runDialog_;
    fNew* fNew_ = nullptr;
    fNewFormat* fNewFormat_ = nullptr;
    fImport* fImport_ = nullptr;
    fCapture* fCapture_ = nullptr;
    fMaskFix* fMaskFix_ = nullptr;
    // The key press the preview saw last, to know it again as it goes on to parent widgets.
    struct {
        const QEvent* event = nullptr;
        quint64 timestamp = 0;
        int key = 0;
        QPointer<QWidget> target;
    } lastKey_;
    int lastDrawingTool_ = 2;
    uint32_t colorScreen_ = ColorValue::DefaultScreen;
    int wellAlpha_ = 255;

    QWidget* client_ = nullptr;
    ucToolbar* toolbarMain_ = nullptr;
    ucToolbar* toolbarFormat_ = nullptr;
    ucToolbar* toolbarDrawTools_ = nullptr;
    ucToolbar* toolbarPixelMask_ = nullptr;
    ucToolbar* toolbarFont_ = nullptr;
    ucIconList* list_ = nullptr;
    ucIconCanvas* canvas_ = nullptr;
    ucIconInfo* info_ = nullptr;
    ucSlider* alphaPicker_ = nullptr;
    QWidget* preview_ = nullptr;
    QImage previewPicture_;
    ucColor* colorScreen__ = nullptr;
    ucColor* colorA_ = nullptr;
    ucColor* colorB_ = nullptr;
    ::ucPalettePicker* palettePicker_ = nullptr;

    std::array<QWidget*, FrameCount> frames_{};
    std::array<bool, FrameCount> noPixelMask_{};
    QCheckBox* chkImportColorBAsScreen_ = nullptr;
    QCheckBox* chkImport32bppOpaque_ = nullptr;
    QCheckBox* chkExportScreenAsColorB_ = nullptr;
    QCheckBox* chkPickAlpha_ = nullptr;
    QComboBox* cbStraightLineWidth_ = nullptr;
    QComboBox* cbBrushLineWidth_ = nullptr;
    QComboBox* cbEraserBrushLineWidth_ = nullptr;
    QComboBox* cbShapeLineWidth_ = nullptr;
    QComboBox* cbShape_ = nullptr;
    QComboBox* cbFont_ = nullptr;
    QComboBox* cbFontSize_ = nullptr;
    QLineEdit* txtText_ = nullptr;
    ucUpDownBox* ucEraserTolerance_ = nullptr;
    std::array<ucUpDownBox*, 4> ucARGBTolerance_{};
    QLabel* lblTolerance_ = nullptr;
    QLabel* lblHotSpot_ = nullptr;
    QLabel* lblHotSpotV_ = nullptr;

    QMenu* fileMenu_ = nullptr;
    MenuItems fileItems_;
    QMenu* editMenu_ = nullptr;
    QMenu* canvasMenu_ = nullptr;
    MenuItems editItems_;
    MenuItems canvasItems_;
    QMenu* effectMenu_ = nullptr;
    // The Effect menu's entries and its submenus', by mEffects::Menu.
    std::array<MenuItems, 4> effectItems_;
    QMenu* selectionMenu_ = nullptr;
    MenuItems selectionItems_;

    // --- Palette menu (fMainPalette.cpp) and Help menu (fMainHelp.cpp) ---
public:
    // Entries of the Palette menu by identifier; PalettePredefined opens the predefined palettes.
    enum PaletteItem { PaletteLoad = 600, PaletteSave, PalettePredefined };
    enum PredefinedItem { PredefinedHalftone = 700, PredefinedGreyScale, PredefinedSpectrum, PredefinedWindowsXP,
                          PredefinedOptimal };
    enum HelpItem { HelpAbout = 800 };
    QMenu* mnuPaletteTop() const { return paletteMenu_; }
    QAction* mnuPalette(int id) const;
    QAction* mnuPalettePredefined(int id) const;
    QMenu* mnuHelpTop() const { return helpMenu_; }
    QAction* mnuHelp(int id) const;
    // Enables the entries for the current depth and selection, as when the menu opens.
    void UpdatePaletteCommands();
    fAbout& AboutDialog();

private:
    void pvBuildPaletteMenu();
    void pvBuildHelpMenu();
    void pvLoadPalette();
    void pvSavePalette();
    void pvPredefinedPalette(int index);
    // Remaps the current format to the palette (asking first above 8 bits), makes it the
    // format's palette and ends in one undo step.
    void ApplyPalette(const cPalette& palette);
    // Shows the current format's palette record in the picker (after a change of format or palette).
    void RefreshPalettePicker();
    QMenu* paletteMenu_ = nullptr;
    MenuItems paletteItems_;
    MenuItems predefinedItems_;
    QMenu* helpMenu_ = nullptr;
    MenuItems helpItems_;
    fAbout* fAbout_ = nullptr;

    // --- Files dropped on the window (fMainDrop.cpp) ---
protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
private:
    bool pvAcceptsDrop() const;
    void pvOpenDropped(const QString& path, bool picture, int files);
    // Import file after its file dialog: the picture at path into the import dialog.
    void pvImportFile(const QString& path);
};
