#pragma once

#include "couponvalues.h"

#include "core/recordset.h"
#include "core/result.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class CouponStore;
class FrmList;
class FrmMain;
class FrmTlyHelp;

// The state the program's windows hand to one another. It starts afresh on every run and is
// never stored.
struct ProgramVariables {
    QString SelectedCategory;
    ::ListMode ListMode = ::ListMode::AllCoupons;
    bool CouponShown = false;
    std::optional<Recordset::Bookmark> SavedBookmark;
    ::HelpCaller HelpCaller = ::HelpCaller::None;
    std::array<QString, PrintCellCount> PrintCells;
};

// One run of the coupon program: its windows, its variables and the coupon file, which the
// creation of the main window opens and which stays open until the program ends. The program
// owns the main window; the splash, the intro and the editors delete themselves when they close.
class CouponProgram : public QObject {
    Q_OBJECT
public:
    // databasePath: the coupon file; empty for "Tlydb.mdb" in the program's folder.
    explicit CouponProgram(QString databasePath = QString(), QObject* parent = nullptr);
    ~CouponProgram() override;

    ProgramVariables& variables() { return m_variables; }
    CouponStore* store() const { return m_store.get(); }
    FrmMain* mainWindow() const { return m_main.get(); }
    QString databasePath() const { return m_databasePath; }

    // Splash, then intro, then the main window.
    void start();

    // The creation of the main window. When the coupon file can't be used the user is told why and
    // the program ends with exit code 1; then there is no main window.
    FrmMain* loadMain();
    void loadNewCoupon();
    void loadChgCoupon();
    // The list window for ListMode, and the help window over the window HelpCaller names.
    void loadList();
    void loadHelp();
    // The window that HelpCaller names; any other value, or an editor that is not open, names the
    // main window.
    QWidget* helpCaller() const;

    // The editor that is open, if any.
    QWidget* editor() const { return m_editor; }
    // An editor closes: another one may be opened from now on.
    void editorUnloaded(QWidget* editor);
    void listUnloaded(FrmList* list);
    void helpUnloaded(FrmTlyHelp* help);
    FrmList* listWindow() const;
    FrmTlyHelp* helpWindow() const;

    // The main window was unloaded: the run is over.
    void mainUnloaded();
    bool hasEnded() const { return m_exitCode.has_value(); }
    int exitCode() const { return m_exitCode.value_or(0); }

    // A database failure, told to the user in one box.
    static void showFailure(const QString& text);
    // The same for a command that wrote nothing because of it.
    static void showWriteFailure(const QString& text);

Q_SIGNALS:
    // The program is over; main() leaves its event loop with this code.
    void ended(int exitCode);

private:
    void end(int exitCode);

    QString m_databasePath;
    ProgramVariables m_variables;
    std::unique_ptr<CouponStore> m_store;
    // After the store: the windows read it to the last, so they go first.
    std::unique_ptr<FrmMain> m_main;
    QPointer<QWidget> m_editor;
    QPointer<FrmList> m_list;
    QPointer<FrmTlyHelp> m_help;
    std::optional<int> m_exitCode;
};
