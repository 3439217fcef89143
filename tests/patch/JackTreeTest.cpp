/*
 * Tests the jack tree that holds an area's cable nets: each top node under the hidden root is one
 * net, and each other node stands for a cable to its parent, coloured by that node's link value.
 * Helpers print the forest as text and list a net's cables, so that erase, attach, detach,
 * recolour, renumber and copy can be checked by shape and by cable list. Each test builds its tree
 * through a subclass that makes AppendNew callable.
 */
#include "patch/Tree.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Jack n of these tests: module n, jack 0, input.
JackNodeValue J(int module, uint32_t colour = 0)
{
    // Only the module byte differs between J values; Find still locates a node built with a
    // colour, as Find(J(2)) finding the node made by J(2, 2) shows.
    JackNodeValue v;
    v.address = JackAddress{static_cast<uint8_t>(module), 0, 0};
    v.link = colour;
    return v;
}

// Writes the children of node in order, separated by spaces, with each child's own children in
// parentheses after it; node itself is not written, so starting at End's node prints every net.
void Dump(const CTreeNode& node, std::string& out)
{
    for (size_t i = 0; i < node.children.size(); ++i) {
        const CTreeNode& child = *node.children[i];
        if (i > 0)
            out += ' ';
        out += std::to_string(child.value.address.module);
        if (!child.children.empty()) {
            out += '(';
            Dump(child, out);
            out += ')';
        }
    }
}

// The forest as text: "1(2(4) 3) 5(6)".
std::string Shape(const CTree& tree)
{
    std::string out;
    // End's node is the hidden root whose children are the nets' top nodes.
    Dump(*tree.End().GetNode(), out);
    return out;
}

using Edge = std::tuple<int, int, int>; // from module, to module, colour

std::vector<Edge> Edges(CTreeRange range)
{
    std::vector<Edge> edges;
    // Walks the range until it is empty, recording each cable as from module, to module and
    // colour.
    for (; !range.IsEmpty(); range.Next()) {
        const CableEntry e = range.GetEdge();
        edges.emplace_back(e.from.module, e.to.module, e.colour);
    }
    return edges;
}

// Cables without direction, for comparing a net before and after a re-root.
std::set<Edge> Undirected(const std::vector<Edge>& edges)
{
    std::set<Edge> set;
    // Ordering each pair makes 2→1 and 1→2 the same cable, while colour stays part of the key.
    for (auto [a, b, c] : edges)
        set.emplace(std::min(a, b), std::max(a, b), c);
    return set;
}

// A tree the tests build node by node, as the cable tree does through its
// own edits.
class CBuiltTree : public CTree {
public:
    // Appends value as the last child of parent, or as a new net when parent is End(), and returns
    // the new node.
    CTreeIterator AppendChild(CTreeIterator parent, const JackNodeValue& value) { return AppendNew(parent, value); }
};

// 1(2(4) 3) 5(6), each node's cable coloured with its own module number.
void Build(CBuiltTree& tree)
{
    const CTreeIterator one = tree.AppendChild(tree.End(), J(1));
    const CTreeIterator two = tree.AppendChild(one, J(2, 2));
    tree.AppendChild(two, J(4, 4));
    tree.AppendChild(one, J(3, 3));
    const CTreeIterator five = tree.AppendChild(tree.End(), J(5));
    tree.AppendChild(five, J(6, 6));
}

} // namespace

TEST(JackTree, EmptyTreeHasNothingToFind)
{
    CBuiltTree tree;
    EXPECT_TRUE(tree.IsEmpty());
    EXPECT_EQ(tree.Begin(), tree.End());
    EXPECT_EQ(tree.Find(J(0)), tree.End()) << "the root's empty value is no jack";
    EXPECT_TRUE(tree.GetNetRange(J(1)).IsEmpty());
}

TEST(JackTree, IteratorMovesFollowPreOrder)
{
    CBuiltTree tree;
    Build(tree);
    ASSERT_EQ(Shape(tree), "1(2(4) 3) 5(6)");

    std::vector<int> order;
    // Advance walks pre-order through every net in turn and reaches End after the last node of the
    // last net.
    for (CTreeIterator it = tree.Begin(); it != tree.End(); it.Advance())
        order.push_back(it.Value().address.module);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 3, 5, 6}));

    const CTreeIterator two = tree.Find(J(2));
    const CTreeIterator three = tree.Find(J(3));
    const CTreeIterator four = tree.Find(J(4));
    const auto nextSibling = [](CTreeIterator it) {
        it.MoveToNextSibling();
        return it;
    };
    EXPECT_EQ(nextSibling(two), three);
    EXPECT_EQ(nextSibling(three), tree.Find(J(1))) << "after the last sibling: the parent";
    EXPECT_EQ(four.FirstChild(), four) << "a leaf stays";
    // TopNode climbs to the net's top, which sits just below the hidden root.
    EXPECT_EQ(four.TopNode(), tree.Find(J(1)));
    EXPECT_EQ(four.Parent(), two);
    EXPECT_TRUE(tree.Find(J(5)).IsTopNode());
    EXPECT_FALSE(two.IsTopNode());
    EXPECT_TRUE(four.IsLeaf());

    // GetNextAfter skips the node's own subtree: after 2 comes 3, not 4; after 3 comes the next
    // net's top, 5; after the last node comes End.
    EXPECT_EQ(tree.GetNextAfter(two), three);
    EXPECT_EQ(tree.GetNextAfter(three), tree.Find(J(5)));
    EXPECT_EQ(tree.GetNextAfter(tree.Find(J(6))), tree.End());
}

TEST(JackTree, EraseHandsChildrenTheErasedPlace)
{
    CBuiltTree tree;
    const CTreeIterator top = tree.AppendChild(tree.End(), J(1));
    tree.AppendChild(top, J(2));
    const CTreeIterator middle = tree.AppendChild(top, J(3));
    tree.AppendChild(middle, J(31));
    tree.AppendChild(middle, J(32));
    tree.AppendChild(top, J(4));
    ASSERT_EQ(Shape(tree), "1(2 3(31 32) 4)");

    // Erase hands the erased node's children to its parent in its place and returns the first of
    // them.
    CTreeIterator next = tree.Erase(tree.Find(J(3)));
    EXPECT_EQ(Shape(tree), "1(2 31 32 4)");
    EXPECT_EQ(next, tree.Find(J(31)));

    next = tree.Erase(tree.Find(J(32)));
    EXPECT_EQ(next, tree.Find(J(4))) << "a leaf is followed by its next sibling";
    next = tree.Erase(tree.Find(J(4)));
    EXPECT_EQ(next, tree.End()) << "the last leaf of the last net";
    // Erasing End changes nothing and returns End.
    EXPECT_EQ(tree.Erase(tree.End()), tree.End());
    EXPECT_EQ(Shape(tree), "1(2 31)");

    tree.Clear();
    EXPECT_TRUE(tree.IsEmpty());
}

TEST(JackTree, EraseKeepingNetMakesTheFirstChildTheTop)
{
    CBuiltTree tree;
    const CTreeIterator top = tree.AppendChild(tree.End(), J(1));
    const CTreeIterator a = tree.AppendChild(top, J(2));
    tree.AppendChild(a, J(21));
    tree.AppendChild(top, J(3));
    tree.AppendChild(top, J(4));
    tree.AppendChild(tree.End(), J(9));

    // Erasing a top node makes its first child the top; that child keeps its own children and
    // gains the other children after them: 2 keeps 21 and gains 3 and 4.
    tree.EraseKeepingNet(top);
    EXPECT_EQ(Shape(tree), "2(21 3 4) 9");
    EXPECT_TRUE(tree.Find(J(2)).IsTopNode());

    // Below the top it erases like Erase.
    tree.EraseKeepingNet(tree.Find(J(21)));
    EXPECT_EQ(Shape(tree), "2(3 4) 9");
}

TEST(JackTree, AttachReRootsTheNetAndKeepsEveryCableOnce)
{
    CBuiltTree tree;
    Build(tree); // 1(2(4) 3) 5(6)
    // The net's cables before the join, without direction, to compare once it has been re-rooted.
    const auto before = Undirected(Edges(tree.GetNetRange(J(1))));

    // Jack 4 sits in the middle of its net's path: the net is re-rooted there.
    ASSERT_TRUE(tree.Attach(tree.Find(J(4)), tree.Find(J(6))));
    tree.Find(J(4)).Value().link = 7; // the new cable's colour, as the caller sets it
    EXPECT_EQ(Shape(tree), "5(6(4(2(1(3)))))");

    // Reversing the path 4-2-1 moves each colour with its cable: the 2-4 colour now sits on 2, and
    // the 1-2 colour on 1.
    const auto edges = Edges(tree.GetNetRange(J(3)));
    EXPECT_EQ(edges.size(), 5u) << "six jacks, five cables";
    auto expected = before;
    expected.emplace(5, 6, 6);
    expected.emplace(4, 6, 7);
    EXPECT_EQ(Undirected(edges), expected) << "every cable once, in its own colour";
    // Every jack of the joined net yields the same cable list in the same order.
    for (const JackNodeValue& v : {J(1), J(2), J(4), J(5), J(6)})
        EXPECT_EQ(Edges(tree.GetNetRange(v)), edges);
}

TEST(JackTree, JoinsWithinOneNetAreRefused)
{
    CBuiltTree tree;
    Build(tree);
    const std::string shape = Shape(tree);
    EXPECT_FALSE(tree.Attach(tree.Find(J(2)), tree.Find(J(3)))) << "siblings";
    EXPECT_FALSE(tree.Attach(tree.Find(J(1)), tree.Find(J(4)))) << "under its own descendant";
    EXPECT_FALSE(tree.Attach(tree.Find(J(4)), tree.Find(J(4)))) << "a jack to itself";
    EXPECT_FALSE(tree.Attach(tree.End(), tree.Find(J(4))));
    EXPECT_EQ(Shape(tree), shape);

    // A walk over every net still ends.
    int count = 0;
    // The cap of 100 stops the walk from running on, so a broken tree shows as a wrong count; six
    // nodes must be seen.
    for (CTreeIterator it = tree.Begin(); it != tree.End() && count < 100; it.Advance())
        ++count;
    EXPECT_EQ(count, 6);
}

TEST(JackTree, DetachMovesTheSubtreeOutAsTheLastNet)
{
    CBuiltTree tree;
    Build(tree);
    tree.AppendChild(tree.End(), J(7));

    // Detach appends 2 and its subtree as a new net after 7, and the 1-2 cable is in neither net.
    tree.Detach(tree.Find(J(2)));
    EXPECT_EQ(Shape(tree), "1(3) 5(6) 7 2(4)");
    EXPECT_EQ(Edges(tree.GetNetRange(J(2))), (std::vector<Edge>{{4, 2, 4}}));
}

TEST(JackTree, ColoursRenumberingAndCopies)
{
    CBuiltTree tree;
    Build(tree);
    // Only the links of 2 and its descendants change: cables 2-1 and 4-2 become colour 5, while
    // 3-1 keeps 3.
    tree.SetSubtreeColour(tree.Find(J(2)), 5);
    EXPECT_EQ(Edges(tree.GetNetRange(J(1))), (std::vector<Edge>{{2, 1, 5}, {4, 2, 5}, {3, 1, 3}}));

    // RenumberModule rewrites the module byte of the matching jack and keeps its colour; it
    // reports false when no jack has that module.
    EXPECT_TRUE(tree.RenumberModule(4, 40));
    EXPECT_FALSE(tree.RenumberModule(99, 1));
    EXPECT_EQ(tree.Find(J(4)), tree.End());
    EXPECT_EQ(tree.Find(J(40)).Value().link, 5u);

    CBuiltTree copy;
    copy.AppendChild(copy.End(), J(77));
    // CopyFrom replaces the copy's existing net 77 rather than adding to it.
    copy.CopyFrom(tree);
    EXPECT_EQ(Shape(copy), Shape(tree));
    EXPECT_EQ(Edges(copy.GetNetRange(J(1))), Edges(tree.GetNetRange(J(1))));
    tree.Clear();
    EXPECT_EQ(Shape(copy), "1(2(40) 3) 5(6)") << "the copy owns its own nodes";
}

TEST(JackTree, RangesOfNetAndBranch)
{
    CBuiltTree tree;
    Build(tree); // 1(2(4) 3) 5(6)
    EXPECT_EQ(Edges(tree.GetNetRange(J(4))), (std::vector<Edge>{{2, 1, 2}, {4, 2, 4}, {3, 1, 3}}));
    // The branch range covers only the subtree of the top's child that holds 4: the cables of 2
    // and 4, not 3's.
    EXPECT_EQ(Edges(tree.GetBranchRange(J(4))), (std::vector<Edge>{{2, 1, 2}, {4, 2, 4}}));
    // From the top node itself, the branch is the whole net.
    EXPECT_EQ(Edges(tree.GetBranchRange(J(1))), Edges(tree.GetNetRange(J(1))));
    EXPECT_TRUE(tree.GetNetRange(J(99)).IsEmpty()) << "a jack in no net";

    CBuiltTree single;
    single.AppendChild(single.End(), J(1));
    // A net of one jack has no cables.
    EXPECT_TRUE(single.GetNetRange(J(1)).IsEmpty());
}
