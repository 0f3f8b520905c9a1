// The Forms service on Qt: a registry from FormId to a dialog widget and its model's
// Activate. ShowForm activates the model, lets the widget copy its state, then shows
// it modeless and raises it; unknown ids do nothing. A widget bound with Bind is made
// on first use (parented to the owner window), then only hidden and shown; the models
// belong to the editor's logic. The main window owns the host.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <type_traits>
#include <utility>

#include "editor/ui/Forms.h"

namespace quobix {

class FormHost final : public Forms {
  public:
    explicit FormHost(QWidget* owner = nullptr) : owner_(owner) {}
    void SetOwner(QWidget* owner) { owner_ = owner; }

    // A widget made elsewhere; activate runs the model's Activate and the widget's Sync.
    void Register(FormId id, QWidget* widget, std::function<void()> activate);

    // A dialog over a model owned elsewhere (the EditorApp), following the convention:
    // Model has Activate(); Widget has Sync() and is made as Widget(QWidget*, Model&) or
    // Widget(Model&, QWidget*) when first shown. The model outlives the host.
    template <class Widget, class Model>
    void Bind(FormId id, Model& model) {
        BindMade<Widget, Model>(id, model, [](QWidget* parent, Model& m) -> Widget* {
            if constexpr (std::is_constructible_v<Widget, QWidget*, Model&>)
                return new Widget(parent, m);
            else
                return new Widget(m, parent);
        });
    }

    // As Bind, with the widget made by make(parent, model).
    template <class Widget, class Model>
    void BindMade(FormId id, Model& model, std::function<Widget*(QWidget*, Model&)> make) {
        Model* m = &model;
        Entry entry;
        entry.make = [m, make](QWidget* parent) -> QWidget* { return make(parent, *m); };
        entry.activate = [this, id, m] {
            m->Activate();
            if (QWidget* w = WidgetOf(id)) static_cast<Widget*>(w)->Sync();
        };
        entries_[id] = std::move(entry);
    }

    void ShowForm(FormId id) override;
    void HideForm(FormId id) override;
    bool IsFormVisible(FormId id) const override;

    // The widget of a form once it exists, else nullptr.
    QWidget* WidgetOf(FormId id) const;

  private:
    struct Entry {
        std::function<QWidget*(QWidget*)> make;
        std::function<void()> activate;
        QPointer<QWidget> widget;
    };

    QWidget* owner_;
    std::map<FormId, Entry> entries_;
};

}  // namespace quobix
