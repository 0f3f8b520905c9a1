// The Forms service on Qt: a registry from FormId to a dialog widget and its model's
// Activate. ShowForm activates the model, lets the widget copy its state, then shows
// it modeless and raises it; unknown ids do nothing. A dialog added with Add<Model,
// Widget> is owned here and its widget is made on first use (parented to the owner
// window), then only hidden and shown. The main window owns the host.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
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

    // A dialog following the convention: Model has Activate(); Widget has Sync() and is
    // made as Widget(QWidget*, Model&) or Widget(Model&, QWidget*). The model is built
    // from args now, the widget when first shown.
    template <class Model, class Widget, class... Args>
    Model& Add(FormId id, Args&&... args) {
        return AddMade<Model, Widget>(
            id,
            [](QWidget* parent, Model& m) -> Widget* {
                if constexpr (std::is_constructible_v<Widget, QWidget*, Model&>)
                    return new Widget(parent, m);
                else
                    return new Widget(m, parent);
            },
            std::forward<Args>(args)...);
    }

    // As Add, with the widget made by make(parent, model).
    template <class Model, class Widget, class... Args>
    Model& AddMade(FormId id, std::function<Widget*(QWidget*, Model&)> make, Args&&... args) {
        auto model = std::make_shared<Model>(std::forward<Args>(args)...);
        Model* m = model.get();
        Entry entry;
        entry.model = model;
        entry.make = [m, make](QWidget* parent) -> QWidget* { return make(parent, *m); };
        entry.activate = [this, id, m] {
            m->Activate();
            if (QWidget* w = WidgetOf(id)) static_cast<Widget*>(w)->Sync();
        };
        entries_[id] = std::move(entry);
        return *m;
    }

    void ShowForm(FormId id) override;
    void HideForm(FormId id) override;
    bool IsFormVisible(FormId id) const override;

    // The widget of a form once it exists, else nullptr.
    QWidget* WidgetOf(FormId id) const;

  private:
    struct Entry {
        std::shared_ptr<void> model;
        std::function<QWidget*(QWidget*)> make;
        std::function<void()> activate;
        QPointer<QWidget> widget;
    };

    QWidget* owner_;
    std::map<FormId, Entry> entries_;
};

}  // namespace quobix
