/*
 * Runs one session of the coupon program. start() leads through splash and intro, loadMain() opens
 * the store and builds the main window on it, and the other load functions open one editor, one
 * list and one help window at a time. QPointers track those windows and turn null when a window is
 * deleted; the unloaded functions clear them earlier, as a window reports its closing. end()
 * finishes the run and announces the exit code.
 */
#include "couponprogram.h"

#include "couponschema.h"
#include "couponstore.h"
#include "frmchgcoupon.h"
#include "frmlist.h"
#include "frmmain.h"
#include "frmnewcoupon.h"
#include "frmtlyhelp.h"
#include "frmtlyintro.h"

#include "core/database.h"
#include "ui/dialogs.h"
#include "ui/splash.h"

CouponProgram::CouponProgram(QString databasePath, QObject* parent)
    : QObject(parent), m_databasePath(std::move(databasePath))
{
}

CouponProgram::~CouponProgram()
{
    // Windows still open when the program goes (they hide the main window) go before the store
    // they read.
    delete m_help.data();
    // Deleting a null pointer does nothing, so windows that are already gone need no test.
    delete m_list.data();
    delete m_editor.data();
}

void CouponProgram::start()
{
    auto* splash = new FrmWendle(true, [this] {
        auto* intro = new FrmTlyIntro(*this);
        intro->load();
    });
    splash->load();
}

FrmMain* CouponProgram::loadMain()
{
    // Later calls get the existing window, so the store is not opened a second time.
    if (m_main)
        return m_main.get();
    const QString path = m_databasePath.isEmpty()
                             ? Database::pathInProgramFolder(couponDatabaseSpec().fileName)
                             : m_databasePath;
    Result<std::unique_ptr<CouponStore>> opened = CouponStore::open(path);
    if (!opened) {
        showFailure(opened.error() + QStringLiteral("\n\nTallyvane cannot go on without it and "
                                                    "ends now."));
        end(1);
        return nullptr;
    }
    m_store = std::move(*opened);
    m_main = std::make_unique<FrmMain>(*this);
    m_main->load();
    return m_main.get();
}

void CouponProgram::loadNewCoupon()
{
    // Both kinds of editor share m_editor, so an open New Coupon window also keeps Change Coupon
    // from opening, and the reverse.
    if (m_editor || !m_store)
        return;
    auto* editor = new FrmNewCoupon(*this);
    // Set before load(), so that code running during load() already finds this editor registered.
    m_editor = editor;
    editor->load();
}

void CouponProgram::loadChgCoupon()
{
    if (m_editor || !m_store || !m_store->hasCurrent())
        return;
    auto* editor = new FrmChgCoupon(*this);
    m_editor = editor;
    editor->load();
}

void CouponProgram::loadList()
{
    if (m_list || !m_store || !m_main)
        return;
    auto* list = new FrmList(*this);
    m_list = list;
    list->load();
}

void CouponProgram::loadHelp()
{
    if (m_help || !m_main)
        return;
    auto* help = new FrmTlyHelp(*this);
    m_help = help;
    help->load();
}

QWidget* CouponProgram::helpCaller() const
{
    // The cast checks that the open editor is of the kind HelpCaller names; with another kind or
    // none open it gives null, and the main window is the answer.
    switch (m_variables.HelpCaller) {
    case HelpCaller::ChangeCoupon:
        if (auto* editor = qobject_cast<FrmChgCoupon*>(m_editor.data()))
            return editor;
        break;
    case HelpCaller::NewCoupon:
        if (auto* editor = qobject_cast<FrmNewCoupon*>(m_editor.data()))
            return editor;
        break;
    default:
        break;
    }
    return m_main.get();
}

FrmList* CouponProgram::listWindow() const
{
    return m_list.data();
}

FrmTlyHelp* CouponProgram::helpWindow() const
{
    return m_help.data();
}

void CouponProgram::listUnloaded(FrmList* list)
{
    if (m_list == list)
        m_list = nullptr;
}

void CouponProgram::helpUnloaded(FrmTlyHelp* help)
{
    if (m_help == help)
        m_help = nullptr;
}

void CouponProgram::editorUnloaded(QWidget* editor)
{
    // Only the registered editor clears the pointer; a late report from an earlier one leaves its
    // successor in place.
    if (m_editor == editor)
        m_editor = nullptr;
}

void CouponProgram::mainUnloaded()
{
    end(0);
}

void CouponProgram::end(int exitCode)
{
    // The first exit code stands: after a failed opening has ended the run with 1, a later
    // mainUnloaded() cannot turn it into 0, and ended() is emitted only once.
    if (m_exitCode)
        return;
    m_exitCode = exitCode;
    Q_EMIT ended(exitCode);
}

void CouponProgram::showFailure(const QString& text)
{
    Dialogs::Message message;
    message.prompt = text;
    message.icon = Dialogs::Icon::Critical;
    (void)Dialogs::messageBox(message);
}

void CouponProgram::showWriteFailure(const QString& text)
{
    showFailure(text + QStringLiteral("\n\nNothing was changed."));
}
