#pragma once

#include "imaging/Color.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace quiv {

// Colour reduction of a palette weighted by pixel counts. Colours are inserted
// with their counts; whenever there are more leaves than the wanted number,
// the reducible node of the deepest level with the smallest weighted sum gives
// up leaves, so that the tree ends with min(wanted, distinct colours) leaves.
class PaletteOctree {
public:
    explicit PaletteOctree(int wanted);
    ~PaletteOctree();
    PaletteOctree(const PaletteOctree&) = delete;
    PaletteOctree& operator=(const PaletteOctree&) = delete;

    // Adds colour with a pixel count above 0, then reduces when over the limit.
    void insert(Color color, std::int64_t pixels);
    int leafCount() const noexcept { return leafCount_; }
    // One colour per leaf (the mean of its pixels), depth first, children in index order.
    std::vector<Color> colors() const;

private:
    struct Node;
    static constexpr int Levels = 8;

    std::unique_ptr<Node> makeNode(int level);
    void reduce();
    void foldIntoLeaf(Node& node);
    void mergeTwoChildren(Node& node);
    void freeChildren(Node& node);
    void unlist(Node& node);
    Node* chooseReducible() const noexcept;

    int wanted_;
    int leafLevel_ = Levels;
    int leafCount_ = 0;
    std::unique_ptr<Node> root_;
    // Nodes with more than one child, per level, the newest last.
    std::array<std::vector<Node*>, Levels> reducible_;
};

} // namespace quiv
