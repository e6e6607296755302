#pragma once
// A plain window around the canvas: the formats of one resource with their thumbnails, a tool,
// the Edit menu and the selection pop-up menu. It stands in for the main window until that is
// built.
#include <vector>

#include <QMainWindow>

#include "engine/FormatPalette.h"
#include "image/cIcon.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class ucIconCanvas;
class ucIconList;

class fViewer : public QMainWindow {
    Q_OBJECT
public:
    // Item indexes of the Edit menu; 2 and 7 are separators.
    enum EditItem { ItemUndo = 0, ItemRedo = 1, ItemCut = 3, ItemCopy = 4, ItemPaste = 5,
                    ItemClear = 6, ItemSelectAll = 8 };
    // Item indexes of the selection pop-up menu; 1 and 5 are separators.
    enum SelectionItem { PopupMerge = 0, PopupCut = 2, PopupCopy = 3, PopupPaste = 4,
                         PopupCancel = 6 };

    explicit fViewer(QWidget* parent = nullptr);
    ~fViewer() override;
    // Opens a file; on failure shows the error and starts a new icon.
    void OpenFile(const QString& fileName);
    void NewIcon();
    cIcon& Icon() { return icon_; }
    ucIconCanvas* Canvas() { return canvas_; }
    ucIconList* FormatList() { return list_; }
    int CurrentFormat() const { return current_; }
    void SelectFormat(int index);

    // The drawing toolbar's button: re-initialises the canvas only when the tool changes.
    void ChooseTool(int tool);
    int LastDrawingTool() const { return lastDrawingTool_; }

    QMenu* mnuEditTop() const { return editMenu_; }
    QAction* mnuEdit(int index) const;
    QMenu* mnuFrameSelectionTop() const { return selectionMenu_; }
    QAction* mnuFrameSelection(int index) const;
    QLineEdit* txtText() const { return text_; }

    void EditUndo();
    void EditRedo();
    void EditCut();
    void EditCopy();
    void EditPaste();
    void EditClear();
    void EditSelectAll();

    // Follows every change of the system clipboard, ours included.
    void ClipboardChanged();

private:
    void BuildMenus();
    void NewResource();
    void Refill();
    void RefreshRow(int index);
    void Undo(bool redo);
    void ShowToolOptions();
    void UpdateUndoCommands();
    void UpdateSelectionCommands();
    void OnCanvasMouseDown(int button, int shift, int x, int y, bool inSelection);

    cIcon icon_;
    std::vector<FormatPalette> palettes_;
    ucIconList* list_ = nullptr;
    QLabel* status_ = nullptr;
    QComboBox* tools_ = nullptr;
    QLineEdit* text_ = nullptr;
    ucIconCanvas* canvas_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* selectionMenu_ = nullptr;
    std::vector<QAction*> editItems_;
    std::vector<QAction*> selectionItems_;
    int current_ = 0;
    int lastDrawingTool_ = 2;
};
