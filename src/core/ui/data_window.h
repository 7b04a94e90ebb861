// Form19, the data-management window: the loaded draw history, the end of the analysis window,
// editing, export and import of the draw file, the vendor's draw-data page and the online update
// of the draw file. It owns the loader of the draw table (loaddata) that the main window calls.
#pragma once

#include "core/shared_state.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace xylp {

class DownloadControl;
class FlexGrid;

class Form19 : public QWidget {
    Q_OBJECT
public:
    // Builds the window hidden and runs its load: the draw file is loaded, the list and the draw
    // choices are filled.
    explicit Form19(SharedState& state, QWidget* parent = nullptr);
    ~Form19() override;

    // The main window, whose caption follows the newest draw of the analysis window.
    void setMainWindow(QWidget* main);

    // Loads the draw file into the draw table (the count box Text1 bounds it), fills the newest-draw
    // boxes and sets both captions. The main window's load calls it by name.
    Q_INVOKABLE void loaddata();

    // The address the update downloads from; by default the published history on the vendor's
    // server (the setting vendor_url, over https). Setting it replaces that address.
    QString updateUrl() const;
    void setUpdateUrl(const QString& url) { updateUrl_ = url; }

    // Lines of the update's log, oldest first, each "> " and its text.
    QStringList logLines() const;

    std::array<QLineEdit*, 10> Text5{};
    QLineEdit* Text1 = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QPushButton* modifydata = nullptr;
    QPushButton* daoru = nullptr;
    QPushButton* refresh = nullptr;       // "刷新"
    QPushButton* exportButton = nullptr;  // "导出"
    QGroupBox* updateFrame = nullptr;
    DownloadControl* DL = nullptr;
    QLabel* lblProg = nullptr;
    QPushButton* cmdBegin = nullptr;
    QPushButton* cmdCancel = nullptr;
    QListWidget* lstOut = nullptr;

public slots:
    void Combo2_Click();
    void refresh_Click();
    void modifydata_Click();
    void export_Click();
    void daoru_Click();
    void vendorPage_Click();
    void cmdBegin_Click();
    void cmdCancel_Click();

private:
    void buildControls();
    void buildUpdateFrame();
    void connectDownload();
    void Form_Load();
    void fillDrawList();
    void fillDrawChoices();
    void clearNewestBoxes(int last);
    void showNewestBoxes(const QStringList& boxes);
    void setCaptions();
    void log(const QString& text);
    void downloadComplete(qint64 bytes);

    SharedState& state_;
    QPointer<QWidget> main_;
    QString updateUrl_;
    qint64 announcedSize_ = -1;
    QStringList lineProblems_;  // of the draws loaded last, per draw column (DrawLoadResult)
};

}  // namespace xylp
