#pragma once
// The main window: the controls placed by hand on every resize, the draw-tools toolbar with an
// option frame per tool, the pixel-mask and main toolbars, the File, Edit, Canvas, Effect,
// Palette and Help menus, the format toolbar, the actual-size preview, and the enabling of
// commands that depend on the undo history, the clipboard and the depth of the current format.
//
// One class, one file per area; this header has one section per file, in this order, each with
// its public and private members: fMain.cpp (construction, events, menu plumbing, the controls),
// fMainFile, fMainFormats, fMainEdit, fMainCanvas, fMainEffect, fMainKeys, fMainTools,
// fMainColors, fMainReadout, fMainLayout, fMainPalette, fMainHelp, fMainDrop, fMainFrames.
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
#include <QStringList>

#include "effects/mEffects.h"
#include "engine/cDocument.h"
#include "engine/cIconCanvasEx.h"
#include "image/ColorValue.h"
#include "image/cIcon.h"
#include "mainwindow/mReadAhead.h"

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
class fResourceExplorer;
class ucIconCanvas;
class ucIconInfo;
class ucIconList;
class ucSlider;
class ucToolbar;
class ucUpDownBox;
class ucColor;
class ucFrameStrip;
class ucPalettePicker;
class QTimer;

class fMain : public QMainWindow {
    Q_OBJECT

    // ===== fMain.cpp: construction, events, menu plumbing, the controls =====
public:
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
    void MainToolbarClick(int index);
    // Runs an entry as a click on it would: only when its enabling rule allows it now.
    void RunMenuItem(QAction* item);

    // The controls, by their names.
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
    void pvConnect();
    bool pvIs32() const;
    cIconCanvasEx& pvEngine();

    MessageFunction message_;
    DialogFunction runDialog_;
    // The key press the preview saw last, to know it again as it goes on to parent widgets.
    struct {
        const QEvent* event = nullptr;
        quint64 timestamp = 0;
        int key = 0;
        QPointer<QWidget> target;
    } lastKey_;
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
    ucColor* colorScreen__ = nullptr;
    ucColor* colorA_ = nullptr;
    ucColor* colorB_ = nullptr;
    ::ucPalettePicker* palettePicker_ = nullptr;

    // ===== fMainFile.cpp: the document and the File menu =====
public:
    // Menu entries by identifier. Each menu has its own range; separators have none and are not
    // looked up. File's explorer entry is hidden.
    enum FileItem { FileNew = 100, FileOpen, FileSave, FileSaveAs, FileImport, FileImportClipboard, FileExplorer,
                    FileExit, FileExportPng, FileRecent };
    // Files in File > recent files, newest first.
    static constexpr int RecentMax = 8;

    // The open resource. Changes are told to it (FormatChanged); the window follows its signals.
    cDocument& Document() { return document_; }
    cIcon& Icon() { return document_.Icon(); }
    const cIcon& Icon() const { return document_.Icon(); }
    std::vector<FormatPalette>& FormatPalettes() { return document_.FormatPalettes(); }
    int CurrentFormat() const { return document_.CurrentFormat(); }
    // A new resource of the document's type (create) or the one just loaded into it.
    void NewResource(bool create, bool untitled);
    // Opens a file as the document (command line, drop), as File > Open does after its dialog.
    bool OpenResource(const QString& path);
    // A read of a file started before the window was built; opening that file takes its result.
    void SetReadAhead(mReadAhead::Pending pending) { readAhead_ = std::move(pending); }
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
    const QStringList& RecentFiles() const { return recentFiles_; }
    void SetRecentFiles(const QStringList& files);
    QMenu* mnuRecent() const { return recentMenu_; }
    // The dialogs, made on first use and kept hidden between uses so they remember their choices.
    fNew& NewDialog();
    fImport& ImportDialog();
    fCapture& CaptureDialog();
    fResourceExplorer& ExplorerDialog();
    // The resource explorer (fMainExplorer.cpp) on path, or on its last file when path is
    // empty; the group chosen there opens as a new, untitled document.
    void ExploreResources(const QString& path);
    // Main toolbar button 9: the capture dialog over the disabled window.
    void ScreenCapture();

private:
    void pvBuildFileMenu();
    void pvFileNew();
    void pvFileOpen();
    void pvFileSave();
    void pvFileSaveAs();
    void pvFileImport();
    void pvFileImportClipboard();
    void pvFileExit();
    void pvFileExportPng();
    void pvRememberFile(const QString& path);
    void pvFillRecentMenu();
    // The title bar: the file's name and the modified mark.
    void pvShowTitle();
    bool pvSaveStep(const QString& path, mFrames::FileKind asked = mFrames::FileKind::Unknown);
    // Loads path aside, offers the readable images of a damaged file, asks the save question
    // and only then replaces the document; on failure tells failure and why, keeping it.
    bool pvOpenFile(const QString& path, const QString& failure);
    // The same for an animated cursor or an Xcursor file: each frame becomes a frame of the document.
    bool pvOpenAnimation(const QString& path, const QString& failure);
    // The hot-spot tool only for a cursor; an icon falls back to the last drawing tool.
    void pvOfferHotSpot();
    void pvFileExplorer();
    void pvRunImport();
    // Import file after its file dialog: the picture at path into the import dialog.
    void pvImportFile(const QString& path);

    cDocument document_;
    mReadAhead::Pending readAhead_;
    QString importPath_;
    QString palettePath_;
    fNew* fNew_ = nullptr;
    fImport* fImport_ = nullptr;
    fCapture* fCapture_ = nullptr;
    fResourceExplorer* fResourceExplorer_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    MenuItems fileItems_;
    QMenu* recentMenu_ = nullptr;
    QStringList recentFiles_;

    // ===== fMainFormats.cpp: the format list and the format toolbar =====
public:
    // Makes format index current everywhere, as a selection in the format list does.
    void SelectFormat(int index);
    void FillFormatList(int index, bool rebuild);
    // Labels the list row of format index.
    void SetFormatItemText(int index);
    void AddFormat();
    void RemoveFormat();
    fNewFormat& NewFormatDialog();
    // Tells the user, once per run, that undo stopped working.
    void ReportUndoFailure();

private:
    void pvShowFormatRow();
    // What the window shows of a recorded change of a format: its list caption and row and
    // the Undo/Redo enabling.
    void pvShowChange(int index);

    fNewFormat* fNewFormat_ = nullptr;
    bool undoFailureReported_ = false;

    // ===== fMainEdit.cpp: the Edit menu, the selection pop-up, undo and the clipboard =====
public:
    enum EditItem { EditUndo = 200, EditRedo, EditCut, EditCopy, EditPaste, EditClear, EditSelectAll };
    // The selection pop-up. The separator above cancel goes with cut, copy and paste when only the
    // text box is up, so it has an identifier too.
    enum SelectionItem { PopupMerge = 300, PopupCut, PopupCopy, PopupPaste, PopupCancelSeparator, PopupCancel };

    QMenu* mnuEditTop() const { return editMenu_; }
    QAction* mnuEdit(int id) const;
    // Pops up over a selection or text box; never in the menu bar.
    QMenu* mnuFrameSelectionTop() const { return selectionMenu_; }
    QAction* mnuFrameSelection(int id) const;
    void UpdateUndoCommands();
    // Follows every change of the system clipboard.
    void ClipboardChanged();
    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void Clear();
    void SelectAll();

private:
    void pvBuildEditMenu();
    void pvHistoryStep(bool redo);
    void pvUpdateSelectionCommands();
    void pvCanvasMouseDown(int button, int shift, int x, int y, bool inSelection);

    QMenu* editMenu_ = nullptr;
    MenuItems editItems_;
    QMenu* selectionMenu_ = nullptr;
    MenuItems selectionItems_;

    // ===== fMainCanvas.cpp: the Canvas menu and the screen colour =====
public:
    enum CanvasItem { CanvasScreenColor = 400, CanvasGrid, CanvasAntialias, CanvasZoomIn, CanvasZoomOut,
                      CanvasZoomFit, CanvasCheckerboard };

    QAction* mnuCanvas(int id) const;
    // Runs entry id of the Canvas menu as a click on it would (nothing when disabled).
    void CanvasMenu(int id);
    void SetColorScreen(uint32_t color);
    uint32_t ColorScreen() const { return colorScreen_; }
    // Transparency as a checkerboard (the menu's check mark follows).
    void SetCheckerboard(bool on);
    bool Checkerboard() const;

private:
    void pvBuildCanvasMenu();
    void pvCanvasScreenColor();
    void pvCanvasGrid();
    void pvCanvasAntialias();
    bool pvToolShowsPointer() const;
    // The status bar's zoom, and its hint while a selection floats.
    void pvShowZoom();
    void pvShowFloatingHint();

    QMenu* canvasMenu_ = nullptr;
    MenuItems canvasItems_;
    uint32_t colorScreen_ = ColorValue::DefaultScreen;

    // ===== fMainEffect.cpp: the Effect menu, built from the effects table =====
public:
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

    QMenu* mnuEffectTop() const { return effectMenu_; }
    QAction* mnuEffect(int id) const;
    QAction* mnuAlpha(int id) const;
    QAction* mnuColor(int id) const;
    QAction* mnuEnhance(int id) const;
    // Enables the entries for the current tool, depth and colour A, as when the menu opens.
    void UpdateEffectCommands();
    fMaskFix& MaskFixDialog();

private:
    void pvBuildEffectMenu();
    // The action of an entry of the effects table, in whichever menu it sits.
    QAction* pvEffectAction(const mEffects::Effect& effect) const;
    void pvRunEffect(const mEffects::Effect& effect);
    void pvFilter(const mEffects::Effect& filter);
    void pvRotate(bool left);
    void pvFixMask();

    QMenu* effectMenu_ = nullptr;
    // The Effect menu's entries and its submenus', by mEffects::Menu.
    std::array<MenuItems, 4> effectItems_;
    fMaskFix* fMaskFix_ = nullptr;

    // ===== fMainKeys.cpp: keys the window sees before the control that has the focus =====
private:
    bool pvPreviewKey(QKeyEvent* event);

    // ===== fMainTools.cpp: the draw-tools toolbar and each tool's option frame =====
public:
    // A click on button index of the draw-tools toolbar.
    // focusOptions: the tool's first option takes the focus (a click's choice); a choice by keys
    // leaves the focus where the keys are, so that a screen reader hears no detour.
    void ChooseTool(int index, bool focusOptions = true);
    void ShowToolOptions(bool focusOptions = true);
    int LastDrawingTool() const { return lastDrawingTool_; }
    void UpdateDepthControls();

private:
    void pvBuildFrames();
    QWidget* pvNewFrame(int index, bool noPixelMask);
    QComboBox* pvWidthList(QWidget* frame, const char* caption, int& x, int32_t cIconCanvasEx::Settings::*width);
    void pvFillFonts();
    void pvApplyFont(bool face);
    void pvRepaint(bool toolPointer);

    int lastDrawingTool_ = 2;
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

    // ===== fMainColors.cpp: colours A, B and the screen, the palette picker =====
public:
    void RestoreFormatColors();
    // After a change of format or palette: A and B take their entries again and a palette of at
    // most 8 bits without a true black is warned about.
    void CheckBlackEntry();
    // The alpha the wells of colours A and B show.
    int WellAlpha() const { return wellAlpha_; }

private:
    // Shows the current format's palette record in the picker (after a change of format or palette).
    void RefreshPalettePicker();
    void pvShowWells();
    void pvColorSelected(int slot, uint8_t red, uint8_t green, uint8_t blue, uint8_t index);
    void pvEditEntry(int button, uint8_t index);

    int wellAlpha_ = 255;

    // ===== fMainReadout.cpp: what the status bar says of the pointer over the canvas =====
public:
    void CanvasMouseMove(int button, int shift, int x, int y, bool inSelection);
    void CanvasMouseUp(int button, int shift, int x, int y, bool inSelection);
    void CanvasMouseOut();

    // The canvas's accessible description: the current format and tool.
    void DescribeCanvas();

private:
    void pvHotSpot(int x, int y);
    void pvReturnToDrawingTool();

    // ===== fMainLayout.cpp: the toolbars, the placing of the controls, the actual-size preview =====
public:
    void LayoutMainWindow();
    // What the preview shows, as last drawn.
    const QImage& PreviewPicture() const { return previewPicture_; }
    // The inner area of the preview, inside its thin edge.
    QRect PreviewArea() const;
    // Draws the canvas's 1:1 picture centred into the preview (also called on CanvasChange).
    void PaintPreview();
    void ClearPreview();

private:
    void pvBuildToolbars();
    bool pvDrawPreviewPicture();

    QImage previewPicture_;

    // ===== fMainPalette.cpp: the Palette menu =====
public:
    // Entries of the Palette menu by identifier; PalettePredefined opens the predefined palettes.
    enum PaletteItem { PaletteLoad = 600, PaletteSave, PalettePredefined };
    enum PredefinedItem { PredefinedHalftone = 700, PredefinedGreyScale, PredefinedSpectrum, PredefinedWindowsXP,
                          PredefinedOptimal };

    QMenu* mnuPaletteTop() const { return paletteMenu_; }
    QAction* mnuPalette(int id) const;
    QAction* mnuPalettePredefined(int id) const;
    // Enables the entries for the current depth and selection, as when the menu opens.
    void UpdatePaletteCommands();

private:
    void pvBuildPaletteMenu();
    void pvLoadPalette();
    void pvSavePalette();
    void pvPredefinedPalette(int index);
    // Remaps the current format to the palette (asking first above 8 bits), makes it the
    // format's palette and ends in one undo step.
    void ApplyPalette(const cPalette& palette);

    QMenu* paletteMenu_ = nullptr;
    MenuItems paletteItems_;
    MenuItems predefinedItems_;

    // ===== fMainHelp.cpp: the Help menu =====
public:
    enum HelpItem { HelpAbout = 800 };

    QMenu* mnuHelpTop() const { return helpMenu_; }
    QAction* mnuHelp(int id) const;
    fAbout& AboutDialog();

private:
    void pvBuildHelpMenu();

    QMenu* helpMenu_ = nullptr;
    MenuItems helpItems_;
    fAbout* fAbout_ = nullptr;

    // ===== fMainDrop.cpp: files dropped on the window =====
protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool pvAcceptsDrop() const;
    void pvOpenDropped(const QString& path, bool picture, int files);

    // ===== fMainFrames.cpp: the frames of an animated cursor: the Frames menu, the strip, playing =====
public:
    enum FramesItem { FramesAdd = 900, FramesDuplicate, FramesRemove, FramesMoveLeft, FramesMoveRight,
                      FramesPlay };

    QMenu* mnuFramesTop() const { return framesMenu_; }
    QAction* mnuFrames(int id) const;
    // Runs entry id of the Frames menu as a click on it would (nothing when disabled).
    void FramesMenu(int id);
    ucFrameStrip* FrameStrip() const { return frameStrip_; }
    // Makes frame index current everywhere, as a click on it in the strip does.
    void SelectFrame(int index);
    // The current frame's rate in jiffies, as the strip's box sets it.
    void SetFrameRate(int jiffies);
    // The sequence as typed in the strip; false, after telling why, when it cannot be read.
    bool SetSequence(const QString& text);
    // Plays the steps in the preview, each for its rate, over and over; false stops.
    void PlayAnimation(bool play);
    bool IsPlaying() const;
    // The step the preview shows while playing.
    int PlayingStep() const { return playStep_; }

private:
    void pvBuildFramesMenu();
    void pvUpdateFramesCommands();
    // Before the current frame changes: a floating selection or text goes into it, or is dropped.
    void pvKeepFloating();
    // What the window shows after the frames changed: the current frame in the format list and
    // canvas, the strip, the commands.
    void pvShowFrames();
    // Places the strip below the canvas, which gives up its height, while the document is animated.
    void pvPlaceFrameStrip();
    void pvShowStep();
    // After a save: what the file could not keep (an Xcursor file), in a message.
    void pvTellSaveNotes();
    // Frame index as its thumbnail in the strip shows it.
    QImage pvFramePicture(int index) const;

    QMenu* framesMenu_ = nullptr;
    MenuItems framesItems_;
    ucFrameStrip* frameStrip_ = nullptr;
    QTimer* playTimer_ = nullptr;
    int playStep_ = 0;
};
