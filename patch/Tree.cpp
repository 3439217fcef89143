/*
 * Keeps the cable nets as a forest whose nodes own their children through unique_ptr. The hidden
 * root doubles as End, so a pre-order walk that runs past the last net stops on it. Helpers find a
 * node's place among its siblings by linear search, and they move ownership while keeping parent
 * pointers in step. Structural edits then call Changed.
 */
#include "patch/Tree.h"

#include <algorithm>

namespace {

// The node must have a parent. The cost grows with the number of its siblings.
size_t IndexInParent(const CTreeNode* node)
{
    const auto& siblings = node->parent->children;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [node](const auto& c) { return c.get() == node; });
    return static_cast<size_t>(it - siblings.begin());
}

// Erasing the slot shifts later siblings down by one. The node leaves with a null parent and its
// subtree intact.
std::unique_ptr<CTreeNode> TakeFromParent(CTreeNode* node)
{
    auto& siblings = node->parent->children;
    const auto at = siblings.begin() + static_cast<std::ptrdiff_t>(IndexInParent(node));
    std::unique_ptr<CTreeNode> owned = std::move(*at);
    siblings.erase(at);
    owned->parent = nullptr;
    return owned;
}

void AppendOwned(CTreeNode* parent, std::unique_ptr<CTreeNode> child)
{
    // The parent is set before the move, because afterwards `child` is empty.
    child->parent = parent;
    parent->children.push_back(std::move(child));
}

// The node that follows `node`'s subtree in pre-order; the root when none.
CTreeNode* NodeAfterSubtree(CTreeNode* node)
{
    // Climbs until some ancestor has a later sibling. For the last leaf of the last net every
    // level is a last child, so this returns the root, which is End.
    while (node->parent) {
        const size_t index = IndexInParent(node);
        if (index + 1 < node->parent->children.size())
            return node->parent->children[index + 1].get();
        node = node->parent;
    }
    return node;
}

// A recursive deep copy. Each value is copied whole, so the links, and with them the cable
// colours, survive.
void CopyChildren(const CTreeNode& from, CTreeNode& to)
{
    for (const auto& child : from.children) {
        auto copy = std::make_unique<CTreeNode>();
        copy->value = child->value;
        CopyChildren(*child, *copy);
        AppendOwned(&to, std::move(copy));
    }
}

} // namespace

void CTreeIterator::MoveToParent()
{
    // A top node moves to the root, which is End. The root itself stays where it is.
    if (node_->parent)
        node_ = node_->parent;
}

void CTreeIterator::MoveToFirstChild()
{
    if (!node_->children.empty())
        node_ = node_->children.front().get();
}

void CTreeIterator::MoveToNextSibling()
{
    if (!node_->parent)
        return;
    const size_t index = IndexInParent(node_);
    const auto& siblings = node_->parent->children;
    node_ = index + 1 < siblings.size() ? siblings[index + 1].get() : node_->parent;
}

void CTreeIterator::MoveToTopNode()
{
    // Nothing moves on a top node or on the root.
    while (node_->parent && node_->parent->parent)
        node_ = node_->parent;
}

void CTreeIterator::Advance()
{
    // Example: with root children A(B, C) and D, the order is A, B, C, D and then the root.
    node_ = node_->children.empty() ? NodeAfterSubtree(node_) : node_->children.front().get();
}

CTreeIterator CTreeIterator::Parent() const
{
    CTreeIterator copy(*this);
    copy.MoveToParent();
    return copy;
}

CTreeIterator CTreeIterator::FirstChild() const
{
    CTreeIterator copy(*this);
    copy.MoveToFirstChild();
    return copy;
}

CTreeIterator CTreeIterator::TopNode() const
{
    CTreeIterator copy(*this);
    copy.MoveToTopNode();
    return copy;
}

CTreeIterator CTreeIterator::Next() const
{
    CTreeIterator copy(*this);
    copy.Advance();
    return copy;
}

bool CTreeIterator::IsTopNode() const
{
    return node_->parent && !node_->parent->parent;
}

// Meant for non-top nodes, whose parent is a jack. The link word is narrowed to its low 8 bits for
// the colour.
CableEntry CTreeRange::GetEdge() const
{
    const CTreeNode* node = current_.GetNode();
    return CableEntry{node->value.address, node->parent->value.address, static_cast<uint8_t>(node->value.link)};
}

// The root exists from the start, so End is valid even in an empty tree.
CTree::CTree() : root_(std::make_unique<CTreeNode>()) { }

CTree::~CTree()
{
    // The Changed calls made inside Clear reach only CTree's own version here, since the derived
    // part is already destroyed.
    Clear();
}

CTreeIterator CTree::Begin() const
{
    return IsEmpty() ? End() : CTreeIterator(root_->children.front().get());
}

CTreeIterator CTree::Find(const JackNodeValue& value) const
{
    // Visits every node. Only addresses are compared, so the link word in `value` does not matter.
    for (CTreeIterator it = Begin(); it != End(); it.Advance())
        if (it.Value() == value)
            return it;
    return End();
}

CTreeIterator CTree::GetNextAfter(CTreeIterator node) const
{
    return CTreeIterator(NodeAfterSubtree(node.GetNode()));
}

CTreeIterator CTree::AppendNew(CTreeIterator parent, const JackNodeValue& value)
{
    auto node = std::make_unique<CTreeNode>();
    node->value = value;
    // The pointer stays valid after the move, because the vector holds pointers and does not hold
    // the nodes themselves.
    CTreeNode* raw = node.get();
    AppendOwned(parent.GetNode(), std::move(node));
    Changed();
    return CTreeIterator(raw);
}

// Example: P has [X, N, Y] and N has [a, b]. After the erase P has [X, a, b, Y] and the result is
// a. A childless N gives Y, and a childless last child gives the node after P's subtree. Erasing a
// top node that has children splits its net into several.
CTreeIterator CTree::Erase(CTreeIterator position)
{
    CTreeNode* node = position.GetNode();
    if (node == root_.get())
        return End();
    CTreeNode* parent = node->parent;
    const size_t index = IndexInParent(node);
    std::unique_ptr<CTreeNode> owned = TakeFromParent(node);
    auto& siblings = parent->children;
    const bool hadChildren = !owned->children.empty();
    for (auto& child : owned->children)
        child->parent = parent;
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index),
                    std::make_move_iterator(owned->children.begin()), std::make_move_iterator(owned->children.end()));
    // `owned` now holds only emptied pointers, so going out of scope frees just the node itself.
    owned->children.clear();
    Changed();
    if (hadChildren || index < siblings.size())
        return CTreeIterator(siblings[index].get());
    return CTreeIterator(NodeAfterSubtree(parent));
}

CTreeIterator CTree::EraseKeepingNet(CTreeIterator position)
{
    CTreeNode* node = position.GetNode();
    if (node == root_.get())
        return End();
    // Example: top T with [a, b, c] becomes T[a[..., b, c]], and Erase then makes a the top. The
    // loop always takes index 1 because each removal shifts the rest down.
    if (position.IsTopNode() && node->children.size() >= 2) {
        CTreeNode* first = node->children.front().get();
        while (node->children.size() > 1)
            AppendOwned(first, TakeFromParent(node->children[1].get()));
    }
    return Erase(position);
}

void CTree::Clear()
{
    // Each pass removes one node and promotes its children, so the loop runs once per node and
    // calls Changed each time.
    while (!root_->children.empty())
        Erase(Begin());
}

void CTree::Detach(CTreeIterator position)
{
    CTreeNode* node = position.GetNode();
    if (node == root_.get())
        return;
    // A top node given here simply moves to the last place.
    AppendOwned(root_.get(), TakeFromParent(node));
    Changed();
}

bool CTree::InSameNet(CTreeIterator a, CTreeIterator b) const
{
    if (a == End() || b == End())
        return false;
    // Two nodes are in one net when they share a top node.
    return a.TopNode() == b.TopNode();
}

void CTree::Reroot(CTreeIterator position)
{
    CTreeNode* node = position.GetNode();
    if (node == root_.get() || position.IsTopNode())
        return;
    // Example: T–A–N, where each node's link holds the colour of the cable to its parent. Then
    // path = [N, A, T]. The links shift one step up, so T gets A's link, A gets N's link and N
    // gets T's link. After the re-hang, A lies under N and still holds N's former colour for the
    // cable A–N.
    std::vector<CTreeNode*> path; // node up to the top
    for (CTreeNode* n = node; n != root_.get(); n = n->parent)
        path.push_back(n);

    // Each cable keeps its colour: the link of a node that becomes the child
    // of its former child is the link that child had.
    const uint32_t topLink = path.back()->value.link;
    for (size_t i = path.size() - 1; i > 0; --i)
        path[i]->value.link = path[i - 1]->value.link;
    node->value.link = topLink;

    // The index is taken before removal, so that the new top goes back into the same place among
    // the root's children.
    const size_t topIndex = IndexInParent(path.back());
    std::unique_ptr<CTreeNode> owner = TakeFromParent(path.back());
    // Each step detaches the next lower node from the node already held and hangs that held node
    // beneath it as the last child.
    for (size_t i = path.size() - 1; i > 0; --i) {
        std::unique_ptr<CTreeNode> child = TakeFromParent(path[i - 1]);
        AppendOwned(child.get(), std::move(owner));
        owner = std::move(child);
    }
    // The parent is set by hand here because the node goes in at an index and not at the end.
    owner->parent = root_.get();
    root_->children.insert(root_->children.begin() + static_cast<std::ptrdiff_t>(topIndex), std::move(owner));
}

bool CTree::Attach(CTreeIterator node, CTreeIterator parent)
{
    // Joining a node to itself, or to any node of its own net, is refused. With End as the parent
    // the net simply becomes the last top node.
    if (node == End() || InSameNet(node, parent))
        return false;
    // After the re-root, the new cable to `parent` takes its colour from the node's link, which
    // now holds the former top's link word.
    Reroot(node);
    AppendOwned(parent.GetNode(), TakeFromParent(node.GetNode()));
    Changed();
    return true;
}

void CTree::SetSubtreeColour(CTreeIterator node, uint32_t colour)
{
    if (node == End())
        return;
    // The stop is fixed before the loop. The node's own link, and so the cable to its parent, is
    // recoloured along with every cable below it.
    const CTreeIterator stop = GetNextAfter(node);
    for (CTreeIterator it = node; it != stop; it.Advance())
        it.Value().link = colour;
}

bool CTree::RenumberModule(uint8_t oldModule, uint8_t newModule)
{
    bool changed = false;
    for (CTreeIterator it = Begin(); it != End(); it.Advance()) {
        if (it.Value().address.module == oldModule) {
            it.Value().address.module = newModule;
            changed = true;
        }
    }
    // Changed is called only when some address was rewritten.
    if (changed)
        Changed();
    return changed;
}

void CTree::CopyFrom(const CTree& other)
{
    // Without this guard, Clear would empty the source before it could be copied.
    if (&other == this)
        return;
    Clear();
    CopyChildren(*other.root_, *root_);
    Changed();
}

CTreeRange CTree::GetNetRange(const JackNodeValue& value) const
{
    const CTreeIterator node = Find(value);
    if (node == End())
        return CTreeRange(End(), End());
    const CTreeIterator top = node.TopNode();
    // Starts after the top node, which has no cable of its own, so each cable of the net comes out
    // exactly once.
    return CTreeRange(top.Next(), GetNextAfter(top));
}

CTreeRange CTree::GetBranchRange(const JackNodeValue& value) const
{
    CTreeIterator node = Find(value);
    if (node == End())
        return CTreeRange(End(), End());
    if (node.IsTopNode())
        return GetNetRange(value);
    // Climbs to the child of the top node on the way up. Example: for N in T[A[N], B] the range is
    // A (cable A–T) and then N (cable N–A).
    while (!node.Parent().IsTopNode())
        node.MoveToParent();
    return CTreeRange(node, GetNextAfter(node));
}
