#include "imaging/PaletteOctree.h"

#include <algorithm>

namespace quiv {

struct PaletteOctree::Node {
    int level = 0;
    bool leaf = false;
    // True exactly while reducible_ holds a pointer to this node; unlist relies on it.
    bool listed = false;
    std::int64_t pixels = 0;
    std::int64_t red = 0;
    std::int64_t green = 0;
    std::int64_t blue = 0;
    int childCount = 0;
    std::array<std::unique_ptr<Node>, 8> children;

    // The sums include pixel counts, so rare or dark nodes weigh least and are merged first; black
    // adds nothing however often it occurs.
    std::int64_t weightedSum() const noexcept { return 2 * red + 3 * green + blue; }

    void add(Color color, std::int64_t count) noexcept
    {
        pixels += count;
        red += count * colorRed(color);
        green += count * colorGreen(color);
        blue += count * colorBlue(color);
    }

    void absorb(const Node& other) noexcept
    {
        pixels += other.pixels;
        red += other.red;
        green += other.green;
        blue += other.blue;
    }
};

namespace {

int childIndex(Color color, int level) noexcept
{
    const int bit = 7 - level;
    return 4 * ((colorRed(color) >> bit) & 1) + 2 * ((colorGreen(color) >> bit) & 1)
           + ((colorBlue(color) >> bit) & 1);
}

} // namespace

PaletteOctree::PaletteOctree(int wanted) : wanted_(std::max(wanted, 1)), root_(makeNode(0))
{
}

PaletteOctree::~PaletteOctree() = default;

std::unique_ptr<PaletteOctree::Node> PaletteOctree::makeNode(int level)
{
    auto node = std::make_unique<Node>();
    node->level = level;
    node->leaf = level >= leafLevel_;
    if (node->leaf)
        ++leafCount_;
    return node;
}

void PaletteOctree::insert(Color color, std::int64_t pixels)
{
    Node* node = root_.get();
    for (;;) {
        node->add(color, pixels);
        if (node->leaf)
            break;
        // A branch left below the leaf level by an earlier reduction takes the
        // colour as a whole, so that no pixel is lost from the palette.
        if (node->level >= leafLevel_) {
            foldIntoLeaf(*node);
            break;
        }
        std::unique_ptr<Node>& child = node->children[static_cast<std::size_t>(childIndex(color, node->level))];
        if (!child) {
            child = makeNode(node->level + 1);
            ++node->childCount;
            if (node->childCount > 1 && !node->listed) {
                reducible_[static_cast<std::size_t>(node->level)].push_back(node);
                node->listed = true;
            }
        }
        node = child.get();
    }
    while (leafCount_ > wanted_) {
        const int before = leafCount_;
        reduce();
        if (leafCount_ == before)
            break;
    }
}

PaletteOctree::Node* PaletteOctree::chooseReducible() const noexcept
{
    for (int level = leafLevel_ - 1; level >= 0; --level) {
        const std::vector<Node*>& list = reducible_[static_cast<std::size_t>(level)];
        if (list.empty())
            continue;
        Node* best = nullptr;
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (!best || (*it)->weightedSum() < best->weightedSum())
                best = *it;
        }
        return best;
    }
    return nullptr;
}

// Folding a whole node drops all but one of its leaves; when that would leave
// fewer colours than wanted, only its two lightest children are merged.
void PaletteOctree::reduce()
{
    Node* node = chooseReducible();
    if (!node)
        return;
    if (node->childCount - 1 <= leafCount_ - wanted_)
        foldIntoLeaf(*node);
    else
        mergeTwoChildren(*node);
}

void PaletteOctree::foldIntoLeaf(Node& node)
{
    unlist(node);
    freeChildren(node);
    node.leaf = true;
    ++leafCount_;
    leafLevel_ = std::min(leafLevel_, node.level + 1);
}

void PaletteOctree::mergeTwoChildren(Node& node)
{
    std::unique_ptr<Node>* lightest = nullptr;
    std::unique_ptr<Node>* second = nullptr;
    for (std::unique_ptr<Node>& child : node.children) {
        if (!child)
            continue;
        if (!lightest || child->weightedSum() < (*lightest)->weightedSum()) {
            second = lightest;
            lightest = &child;
        } else if (!second || child->weightedSum() < (*second)->weightedSum()) {
            second = &child;
        }
    }
    if (!second)
        return;
    std::unique_ptr<Node>& kept = lightest < second ? *lightest : *second;
    std::unique_ptr<Node>& dropped = lightest < second ? *second : *lightest;
    kept->absorb(*dropped);
    freeChildren(*dropped);
    if (dropped->leaf)
        --leafCount_;
    dropped.reset();
    --node.childCount;
    unlist(*kept);
    freeChildren(*kept);
    if (!kept->leaf) {
        kept->leaf = true;
        ++leafCount_;
    }
    if (node.childCount < 2)
        unlist(node);
}

void PaletteOctree::freeChildren(Node& node)
{
    for (std::unique_ptr<Node>& child : node.children) {
        if (!child)
            continue;
        freeChildren(*child);
        unlist(*child);
        if (child->leaf)
            --leafCount_;
        child.reset();
    }
    node.childCount = 0;
}

void PaletteOctree::unlist(Node& node)
{
    if (!node.listed)
        return;
    std::vector<Node*>& list = reducible_[static_cast<std::size_t>(node.level)];
    list.erase(std::find(list.begin(), list.end(), &node));
    node.listed = false;
}

std::vector<Color> PaletteOctree::colors() const
{
    std::vector<Color> result;
    const auto walk = [&result](const auto& self, const Node& node) -> void {
        if (node.leaf) {
            result.push_back(makeColor(static_cast<int>(node.red / node.pixels),
                                       static_cast<int>(node.green / node.pixels),
                                       static_cast<int>(node.blue / node.pixels)));
            return;
        }
        for (const std::unique_ptr<Node>& child : node.children)
            if (child)
                self(self, *child);
    };
    walk(walk, *root_);
    return result;
}

} // namespace quiv
