// The integer-kernel convolution filter and its Gaussian, tent and rectangle kernel builders.
#pragma once

#include "imaging/ImageFilter.h"

#include "foundation/core/Numbers.h"

#include <cstdint>
#include <vector>

namespace quiv {

enum DistributionShape : std::uint8_t { dsGaussian, dsTent, dsRect };

// The density of a shape with standard deviation stdDev at distance x.
ExtendedFloat distributionValue(DistributionShape shape, ExtendedFloat stdDev, ExtendedFloat x) noexcept;

// Combines the neighbourhood of a pixel with an integer kernel. Kernel cell
// (0, 0) reads the source at the target position plus (OffsetX, OffsetY); cells
// outside the source are left out and the sum is divided by the weights that
// remain, so edge pixels keep their brightness.
class ConvolutionFilter : public ImageFilter {
public:
    static constexpr int MaxKernelSize = 99;

    ConvolutionFilter();
    ~ConvolutionFilter() override;

    Color GetPixel(int x, int y) override;

    int GetWidth() const noexcept { return width_; }
    int GetHeight() const noexcept { return height_; }
    // 1..99; a new size clears every cell, the current size leaves them.
    void SetWidth(int value);
    void SetHeight(int value);
    int GetOffsetX() const noexcept { return offsetX_; }
    int GetOffsetY() const noexcept { return offsetY_; }
    void SetOffsetX(int value) noexcept { offsetX_ = value; }
    void SetOffsetY(int value) noexcept { offsetY_ = value; }
    // Added to every channel, in percent of 255.
    ExtendedFloat GetBias() const noexcept { return bias_; }
    void SetBias(ExtendedFloat value) noexcept { bias_ = value; }
    // Multiplies the normalised sum.
    ExtendedFloat GetFactor() const noexcept { return factor_; }
    void SetFactor(ExtendedFloat value) noexcept { factor_ = value; }
    std::int32_t GetCell(int column, int row) const;
    void SetCell(int column, int row, std::int32_t value);

    // A kernel of the shape's density with centre 16, offsets centring it,
    // Bias 0 and Factor 1. stdDev must be above 0.
    void BuildKernel(DistributionShape shape, bool useDistance, ExtendedFloat stdDev);
    // The negated blur with a centre that keeps 100 / percent of the image.
    void BuildSharpenKernel(DistributionShape shape, bool useDistance, int percent, ExtendedFloat stdDev);
    // The blur with its centre raised so that percent of it is blur.
    void BuildSmoothKernel(DistributionShape shape, bool useDistance, int percent, ExtendedFloat stdDev);
    // The negated blur summing to 1: edges on a white or black background.
    void BuildContourKernel(DistributionShape shape, bool useDistance, bool whiteBackground, int percent,
                            ExtendedFloat stdDev);

private:
    std::int32_t& cell(int column, int row) { return kernel_[std::size_t(column) + std::size_t(row) * std::size_t(width_)]; }
    void resize(int width, int height);
    std::int64_t kernelSum() const noexcept;
    int centre() const noexcept { return -offsetX_; }

    std::vector<std::int32_t> kernel_;
    int width_ = 1;
    int height_ = 1;
    int offsetX_ = 0;
    int offsetY_ = 0;
    ExtendedFloat bias_ = 0;
    ExtendedFloat factor_ = 1.0L;
};

} // namespace quiv
