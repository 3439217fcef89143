#pragma once

#include "framework/views/GroupView.h"

#include <concepts>

class CControlContainerInterface;
class CHoleContainerInterface;

// What a panel item is built in: one object that is both the group view the
// item is a child of and the container it reports to (a module, a floater).
// Controls and jacks never change module, so they keep the container given
// here instead of casting their parent each time they ask.
template <typename Container> class TPanelItemOwner {
public:
    template <typename Owner>
        requires std::derived_from<Owner, NSHarrowen::CGroupView> && std::derived_from<Owner, Container>
    TPanelItemOwner(Owner* owner) : view_(owner), container_(owner)
    { }

    NSHarrowen::CGroupView* View() const { return view_; }
    Container* GetContainer() const { return container_; }

private:
    NSHarrowen::CGroupView* view_;
    Container* container_;
};

using CControlOwner = TPanelItemOwner<CControlContainerInterface>;
using CHoleOwner = TPanelItemOwner<CHoleContainerInterface>;
