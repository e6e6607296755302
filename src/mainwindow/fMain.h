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
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

#include "engine/cDocument.h"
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
class cIconCanvasEx;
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
    // Items of the File menu; 2, 5 and 9 are separators, 8 is hidden.
    enum FileItem { FileNew = 0, FileOpen = 1, FileSave = 3, FileSaveAs = 4, FileImport = 6,
                    FileImportClipboard = 7, FileExplorer = 8, FileExit = 10 };
    // Items of the Edit menu; 2 and 7 are separators.
    enum EditItem { EditUndo = 0, EditRedo = 1, EditCut = 3, EditCopy = 4, EditPaste = 5,
                    EditClear = 6, EditSelectAll = 8 };
    // Items of the selection pop-up menu; 1 and 5 are separators.
    enum SelectionItem { PopupMerge = 0, PopupCut = 2, PopupCopy = 3, PopupPaste = 4, PopupCancel = 6 };
    // Items of the Canvas menu; 2 is a separator.
    enum CanvasItem { CanvasScreenColor = 0, CanvasGrid = 1, CanvasAntialias = 3 };
    // Items of the Effect menu; 2, 5 and 9 are separators, 6 to 8 open submenus.
    enum EffectItem { EffectFlipH = 0, EffectFlipV = 1, EffectRotateLeft = 3, EffectRotateRight = 4,
                      EffectAlpha = 6, EffectColor = 7, EffectEnhance = 8, EffectMask = 10 };
    enum AlphaItem { AlphaShadow = 0, AlphaBlurredShadow = 1, AlphaFade = 2, AlphaScanLines = 3 };
    enum ColorItem { ColorColorize = 0, ColorGreyScale = 1, ColorNegative = 2 };
    enum EnhanceItem { EnhanceSoften = 0, EnhanceSharpen = 1, EnhanceDespeckle = 2 };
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
    // Runs item index of the File menu as a click on it would (nothing when disabled).
    void FileMenu(int index);
    QAction* mnuFile(int index) const;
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
    QAction* mnuEffect(int index) const;
    QAction* mnuAlpha(int index) const;
    QAction* mnuColor(int index) const;
    QAction* mnuEnhance(int index) const;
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
    // Runs item index of the Canvas menu as a click on it would (nothing when disabled).
    void CanvasMenu(int index);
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
    QAction* mnuEdit(int index) const;
    // Pops up over a selection or text box; never in the menu bar.
    QMenu* mnuFrameSelectionTop() const { return selectionMenu_; }
    QAction* mnuFrameSelection(int index) const;
    QAction* mnuCanvas(int index) const;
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
    // One menu entry: a caption ("-" for a separator), its shortcut and what it runs.
    struct MenuItem {
        const char* caption;
        QKeySequence key;
        std::function<void(fMain&)> handler;
    };
    QMenu* pvBuildMenu(const QString& title, std::initializer_list<MenuItem> items, std::vector<QAction*>& actions);
    void pvFillMenu(QMenu* menu, std::initializer_list<MenuItem> items, std::vector<QAction*>& actions);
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
    // Filters of the Alpha, Color and Enhance submenus.
    enum class Filter { Shadow, BlurredShadow, Fade, ScanLines, Colorize, GreyScale, Negative, Soften, Sharpen,
                        Despeckle };
    void pvFilter(Filter filter);
    void pvRotate(bool left);
    void pvFixMask();
    // Keys the window sees before the control that has the focus.
    bool pvPreviewKey(QKeyEvent* event);
    void pvHotSpot(int x, int y);
    void pvReturnToDrawingTool();
    void pvConnect();
    QWidget* pvNewFrame(int index, bool noPixelMask);
    QComboBox* pvWidthList(QWidget* frame, const char* caption, int& x, void (cIconCanvasEx::*set)(int32_t));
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
    std::vector<QAction*> fileItems_;
    QMenu* editMenu_ = nullptr;
    QMenu* canvasMenu_ = nullptr;
    std::vector<QAction*> editItems_;
    std::vector<QAction*> canvasItems_;
    QMenu* effectMenu_ = nullptr;
    std::vector<QAction*> effectItems_;
    std::vector<QAction*> alphaItems_;
    std::vector<QAction*> colorItems_;
    std::vector<QAction*> enhanceItems_;
    QMenu* selectionMenu_ = nullptr;
    std::vector<QAction*> selectionItems_;

    // --- Palette menu (fMainPalette.cpp) and Help menu (fMainHelp.cpp) ---
public:
    // Items of the Palette menu; 2 is a separator, 3 opens the predefined palettes.
    enum PaletteItem { PaletteLoad = 0, PaletteSave = 1, PalettePredefined = 3 };
    // Items of the predefined palettes; 4 is a separator.
    enum PredefinedItem { PredefinedHalftone = 0, PredefinedGreyScale = 1, PredefinedSpectrum = 2,
                          PredefinedWindowsXP = 3, PredefinedOptimal = 5 };
    enum HelpItem { HelpAbout = 0 };
    QMenu* mnuPaletteTop() const { return paletteMenu_; }
    QAction* mnuPalette(int index) const;
    QAction* mnuPalettePredefined(int index) const;
    QMenu* mnuHelpTop() const { return helpMenu_; }
    QAction* mnuHelp(int index) const;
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
    std::vector<QAction*> paletteItems_;
    std::vector<QAction*> predefinedItems_;
    QMenu* helpMenu_ = nullptr;
    std::vector<QAction*> helpItems_;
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
