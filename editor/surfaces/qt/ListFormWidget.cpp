/*
 * Runs the shared half of the list dialogs: handlers bound in the constructor pass clicks and
 * typed text to the ListForm model, and Sync carries the model's state back to the controls. A
 * subclass must keep an order: the constructor here makes the shared controls, ListLayout places
 * them, and Finish sets the Tab order and runs a first Sync. That Sync ends in the subclass's
 * SyncForm, so its own controls must exist before Finish.
 */
#include "editor/surfaces/qt/ListFormWidget.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/surfaces/qt/ListWidgetParts.h"
#include "editor/ui/qt/DialogFocus.h"
#include "editor/ui/qt/DialogParts.h"

namespace quobix {

ListFormWidget::ListFormWidget(ListForm& model, std::string_view caption, const char* stem,
                               QWidget* parent)
    : QDialog(parent, FixedDialogFlags()), list_(model) {
    setWindowTitle(FromBytes(caption));
    setModal(false);

    const ListForm::ListParts parts = list_.Parts();
    // With the stem "Mat", named("New") gives "NewMat" and named("", "Counter") gives
    // "MatCounter".
    const auto named = [stem](const char* before, const char* after = "") {
        return QString("%1%2%3").arg(before, stem, after);
    };
    newFile_ = Button(list_.NewFile, "NewFile", &ListForm::NewFileClick);
    openFile_ = Button(list_.OpenFile, "OpenFile", &ListForm::OpenFileClick);
    saveFile_ = Button(list_.SaveFile, "SaveFile", &ListForm::SaveFileClick);
    newEntry_ = Button(parts.newEntry, named("New"), &ListForm::NewEntryClick);
    delEntry_ = Button(parts.delEntry, named("Del"), &ListForm::DelEntryClick);
    first_ = Button(parts.first, named("First"), &ListForm::FirstClick);
    prev_ = Button(parts.prev, named("Prev"), &ListForm::PrevClick);
    next_ = Button(parts.next, named("Next"), &ListForm::NextClick);
    last_ = Button(parts.last, named("Last"), &ListForm::LastClick);
    accept_ = Button(list_.Accept, "Accept", &ListForm::AcceptClick);
    accept_->setDefault(true);
    for (QPushButton* b : {first_, prev_, next_, last_})
        b->setFixedWidth(36);

    label2_ = new QLabel(FromBytes(list_.Label2.caption), this);
    label2_->setObjectName("Label2");
    fileLabel_ = new QLabel(this);
    fileLabel_->setObjectName("FileLabel");
    // SetElided cuts the path to the label's present width, so the width must not depend on the
    // text.
    fileLabel_->setFixedWidth(360);

    counter_ = CounterBox(this, named("", "Counter").toLatin1().constData());
    // The text is stored before CounterKeyUp runs, so the model works on the new value. Parts is
    // asked again because the constructor's local `parts` is gone by then.
    OnEdited(this, counter_, [this](const QString& text) {
        list_.Parts().counter.text = NumberBytes(text);
        list_.CounterKeyUp();
    });
    info_ = new QLabel(this);
    info_->setObjectName("InfoLabel");
    // As wide as the caption of a full list.
    const QString widestInfo = FromBytes(lists::InfoText(model.ListKind().limit));
    // The dialog's size follows its layout, so without this minimum a longer or shorter info text
    // could resize the whole window.
    info_->setMinimumWidth(info_->fontMetrics().horizontalAdvance(widestInfo) + 4);
}

QPushButton* ListFormWidget::Button(const ListForm::Control& control, const QString& name,
                                    void (ListForm::*click)()) {
    return ModelButton(this, list_, FromBytes(control.caption), name.toLatin1().constData(), click);
}

QGroupBox* ListFormWidget::Frame(const ListForm::Control& control, const char* name) {
    auto* box = new QGroupBox(FromBytes(control.caption), this);
    box->setObjectName(name);
    return box;
}

// Call it once, with `counterLabel` already made, as it installs the dialog's main layout. Adding
// the rows to the frames' layouts also makes the frames the parents of the controls.
QVBoxLayout* ListFormWidget::ListLayout(QLabel* counterLabel) {
    auto* frame1 = Frame(list_.Frame1, "Frame1");
    auto* file = new QVBoxLayout(frame1);
    file->addLayout(LeftRow({newFile_, openFile_, saveFile_}));
    file->addLayout(LeftRow({label2_, fileLabel_}));

    auto* frame2 = Frame(list_.Frame2, "Frame2");
    auto* entries = new QVBoxLayout(frame2);
    entries->addLayout(LeftRow({newEntry_, delEntry_}));
    entries->addLayout(LeftRow({first_, prev_, counterLabel, counter_, info_, next_, last_}));

    auto* main = new QVBoxLayout(this);
    main->addWidget(frame1);
    main->addWidget(frame2);
    main->addLayout(RightRow({accept_}));
    main->setSizeConstraint(QLayout::SetFixedSize);
    return entries;
}

void ListFormWidget::Finish(std::vector<QWidget*> boxes) {
    // Keeps the subclass's boxes alone for showEvent; the counter box and Done go into the copy
    // below.
    boxes_ = std::move(boxes);
    // Tab walks the boxes in the order of their numbers.
    std::vector<QWidget*> chain = boxes_;
    chain.push_back(counter_);
    chain.push_back(accept_);
    TabChain(this, chain);

    // Coming back from another editor window shows the entry again, read anew.
    ActivateOnReturn(this, list_);
    // SyncForm is pure virtual in this class, so this could not run in the base constructor; from
    // the subclass's constructor the call reaches its override.
    Sync();
}

void ListFormWidget::Sync() {
    const ListForm::ListParts parts = list_.Parts();
    SyncEnabled(newFile_, list_.NewFile);
    SyncEnabled(openFile_, list_.OpenFile);
    SyncEnabled(saveFile_, list_.SaveFile);
    SyncEnabled(newEntry_, parts.newEntry);
    SyncEnabled(delEntry_, parts.delEntry);
    SyncEnabled(first_, parts.first);
    SyncEnabled(prev_, parts.prev);
    SyncEnabled(next_, parts.next);
    SyncEnabled(last_, parts.last);
    SyncEnabled(accept_, list_.Accept);
    SyncEnabled(info_, list_.InfoLabel);
    lists::SetElided(fileLabel_, lists::PathText(list_.FileLabel.caption));
    info_->setText(FromBytes(list_.InfoLabel.caption));
    SyncBox(counter_, parts.counter);
    SyncForm();
}

void ListFormWidget::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Comes before the focus is set, so that the choice rests on the model's current enabled
    // flags.
    Sync();
    FocusFirstEnabled(boxes_, newEntry_);
}

void ListFormWidget::reject() {
    // Unload comes first so that Sync copies the state it leaves behind before the dialog is
    // hidden.
    list_.Unload();
    Sync();
    QDialog::reject();
}

}  // namespace quobix
