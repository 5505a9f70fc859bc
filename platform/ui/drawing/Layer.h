#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/drawing/BezierPath.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/drawing/LayerState.h"

namespace ui {

class Animation;
class GraphicsContext;
class View;

// A rectangle of drawing with its own geometry, look and sublayers. Every view has one (its backing layer,
// whose sublayers include its subviews' layers); free-standing layers (shapes, gradients, text) are added as
// sublayers.
class Layer : public std::enable_shared_from_this<Layer> {
  public:
    Layer();
    virtual ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // Geometry, in the superlayer's coordinates (position) and the layer's own (bounds).
    Rect bounds() const { return model_.bounds; }
    void setBounds(const Rect& bounds);
    Point position() const { return model_.position; }
    void setPosition(Point position);
    Point anchorPoint() const { return model_.anchorPoint; }
    void setAnchorPoint(Point anchor);
    AffineTransform transform() const { return model_.transform; }
    void setTransform(const AffineTransform& transform);
    Rect frame() const { return model_.frame(); }
    void setFrame(const Rect& frame);

    double opacity() const { return model_.opacity; }
    void setOpacity(double opacity);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks);

    // Look.
    Color backgroundColor() const { return model_.backgroundColor; }
    void setBackgroundColor(const Color& color);
    double cornerRadius() const { return model_.cornerRadius; }
    void setCornerRadius(double radius);
    double borderWidth() const { return model_.borderWidth; }
    void setBorderWidth(double width);
    Color borderColor() const { return model_.borderColor; }
    void setBorderColor(const Color& color);
    Color shadowColor() const { return model_.shadowColor; }
    void setShadowColor(const Color& color);
    double shadowOpacity() const { return model_.shadowOpacity; }
    void setShadowOpacity(double opacity);
    Size shadowOffset() const { return model_.shadowOffset; }
    void setShadowOffset(Size offset);
    double shadowRadius() const { return model_.shadowRadius; }
    void setShadowRadius(double radius);
    const std::optional<BezierPath>& shadowPath() const { return shadowPath_; }
    void setShadowPath(std::optional<BezierPath> path);
    // An image drawn over the bounds (stretched).
    const Image& contents() const { return contents_; }
    void setContents(const Image& image);
    // Only the parts of this layer where the mask layer draws are shown (a shape layer's path, or the mask's
    // frame otherwise).
    const std::shared_ptr<Layer>& mask() const { return mask_; }
    void setMask(std::shared_ptr<Layer> mask);

    // Tree.
    Layer* superlayer() const { return superlayer_; }
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
    void addSublayer(const std::shared_ptr<Layer>& layer);
    void insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index);
    void insertSublayerBelow(const std::shared_ptr<Layer>& layer, const Layer* sibling);
    void insertSublayerAbove(const std::shared_ptr<Layer>& layer, const Layer* sibling);
    void removeFromSuperlayer();

    // The view this layer backs, if any.
    View* view() const { return view_; }

    // Draws the layer's own content (below its sublayers), in bounds coordinates. The backing layer of a view
    // draws the view.
    virtual void drawInContext(GraphicsContext& context);
    // The outline this layer gives when it masks another layer (shape layers: their path); none means its
    // bounds.
    virtual std::optional<BezierPath> maskShape() const { return std::nullopt; }
    void setNeedsDisplay();

    // Animations, by key: adding one under a key that is in use removes the old one (it stops unfinished).
    // Each starts now (plus its begin time) on the run loop's clock and stops at its end.
    void addAnimation(const std::shared_ptr<Animation>& animation, const std::string& key = "");
    void removeAnimation(const std::string& key);
    void removeAllAnimations();
    std::shared_ptr<Animation> animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    static bool hasRunningAnimations();

    // Model values of every animatable property.
    const LayerState& model() const { return model_; }
    // What is on screen now: the model with running animations applied.
    LayerState presentation() const;

    // Counts every change that may alter what is drawn; the host redraws when it moves.
    static std::uint64_t displayGeneration();
    static void markDisplayChanged();

  protected:
    // Property changes funnel through here so that running view animations can pick them up.
    void changeState(LayerState next);

  private:
    friend class View;
    void removeSublayer(const Layer* layer);
    struct Running {
        std::string key;
        std::shared_ptr<Animation> animation;
        double begin;
        std::uint64_t endTask;
        bool finished;
    };
    void stopAnimation(std::size_t index, bool finished);
    void animationEnded(Animation* animation);
    std::vector<Running> animations_;

    // Whether it is hidden, then where it is: what a hit test reads of every layer it passes, kept together.
    bool hidden_ = false;
    bool masksToBounds_ = false;
    LayerState model_;
    std::optional<BezierPath> shadowPath_;
    Image contents_;
    std::shared_ptr<Layer> mask_;
    Layer* superlayer_ = nullptr;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    View* view_ = nullptr;
};

}  // namespace ui
