/*
 * Turns the active objects of the loaded scenes into one frame's draw list. Runtime::buildFrame()
 * picks the camera, lets a FrameBuilder walk each root with its children, then sorts what was
 * gathered. The walk converts world positions and sizes to screen units through the camera and
 * appends to two vectors, one for items and one for masks. Only the items are sorted; masks keep
 * walk order. drawAbove() gets the list last, with or without a camera.
 */
#include <algorithm>
#include <cmath>
#include <tuple>

#include "eng/core/renderers.h"
#include "eng/core/runtime.h"
#include "eng/core/text_layout.h"

namespace eng {

// The first renderer found decides, so an object carrying several is ranked by just one of them.
// Interface types have no layer of their own and take kUILayer. The pointer hit tests in Runtime
// compare these keys, so they have to agree with the layer and order that visit() sorts by.
DrawKey drawKeyOf(const Object& o) {
    if (auto* s = o.tryGet<SpriteRenderer>()) return {s->sortingLayer, s->sortingOrder};
    if (auto* t = o.tryGet<TextMesh>()) return {t->sortingLayer, t->sortingOrder};
    if (auto* i = o.tryGet<UIImage>()) return {kUILayer, i->sortingOrder};
    if (auto* u = o.tryGet<UIText>()) return {kUILayer, u->sortingOrder};
    return {};
}

namespace {
// A label already smaller than the readable floor is never shrunk further than it is.
void setBox(DrawItem& d, Vec2 box, Vec2 scale) {
    // A mirrored object has a negative scale, but a box needs positive sides: 4 wide at a scale of
    // -50 gives 200.
    d.box = {std::fabs(box.x * scale.x), std::fabs(box.y * scale.y)};
    // Reads fontSize, so callers set that before calling setBox().
    d.minFontSize = std::min(d.fontSize, kMinReadableFontSize);
}

struct Sortable {
    std::tuple<int, int, float, long> key; // layer, order, -z (far first), walk order
    DrawItem item;
};

struct FrameBuilder {
    const Camera& cam;
    std::vector<Sortable> out;
    std::vector<MaskItem> masks;
    long walk = 0;

    Vec2 screen(Vec3 w) const { return cam.worldToScreen(w); }

    void visit(const Object& o) {
        if (!o.activeSelf()) return;
        ++walk;
        Vec3 p = o.position();
        Vec3 s = o.lossyScale();
        float rot = o.euler().z;
        // Despite its name, z is the camera's pixels per world unit; depth comes from p.z.
        float z = cam.pixelsPerUnit();
        for (auto& comp : o.components()) {
            if (!comp->enabled()) continue;
            Component* c = comp.get();
            if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) {
                if (sr->sprite.empty()) continue;
                DrawItem d;
                d.sprite = sr->sprite;
                d.center = screen(p);
                // If either side is zero or negative, size keeps its default; scale is filled in
                // regardless.
                if (sr->size.x > 0 && sr->size.y > 0)
                    d.size = {sr->size.x * s.x * z, sr->size.y * s.y * z};
                // Flipping is a negative scale: s.x 2, z 50 and flipX give 2 * 50 / 100 * -1 = -1.
                d.scale = {s.x * z / 100 * (sr->flipX ? -1.f : 1.f),
                           s.y * z / 100 * (sr->flipY ? -1.f : 1.f)};
                d.rotation = rot;
                d.color = sr->color;
                d.mask = sr->maskInteraction;
                out.push_back({{sr->sortingLayer, sr->sortingOrder, -p.z, walk}, d});
            } else if (auto* m = dynamic_cast<SpriteMask*>(c)) {
                MaskItem mi;
                mi.sprite = m->sprite;
                mi.center = screen(p);
                if (m->size.x > 0) mi.size = {m->size.x * s.x * z, m->size.y * s.y * z};
                mi.scale = {s.x * z / 100, s.y * z / 100};
                mi.rotation = rot;
                masks.push_back(mi);
            } else if (auto* t = dynamic_cast<TextMesh*>(c)) {
                DrawItem d;
                d.kind = DrawItem::Kind::Text;
                d.text = t->text;
                d.center = screen(p);
                d.fontSize = t->fontSize * s.y * z;
                d.color = t->color;
                d.align = t->align;
                setBox(d, t->box, {s.x * z, s.y * z});
                d.rotation = rot;
                out.push_back({{t->sortingLayer, t->sortingOrder, -p.z, walk}, d});
            } else if (auto* img = dynamic_cast<UIImage*>(c)) {
                DrawItem d;
                // An image without a sprite is still drawn, as a rectangle, whereas a
                // SpriteRenderer without one is skipped.
                d.kind = img->sprite.empty() ? DrawItem::Kind::Rect : DrawItem::Kind::Sprite;
                d.sprite = img->sprite;
                d.center = screen(p);
                d.size = {img->size.x * s.x * z, img->size.y * s.y * z};
                d.color = img->color;
                d.fill = img->fill();
                d.rotation = rot;
                // Depth is fixed at 0, so interface items are ordered by sorting order and then by
                // walk number, whatever their z.
                out.push_back({{kUILayer, img->sortingOrder, 0, walk}, d});
            } else if (auto* ut = dynamic_cast<UIText*>(c)) {
                DrawItem d;
                d.kind = DrawItem::Kind::Text;
                d.text = ut->text;
                d.center = screen(p);
                d.fontSize = ut->fontSize * s.y * z;
                d.color = ut->color;
                d.align = ut->align;
                setBox(d, ut->box, {s.x * z, s.y * z});
                out.push_back({{kUILayer, ut->sortingOrder, 0, walk}, d});
            } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
                for (auto& pt : ps->particles()) {
                    // A life of zero counts as fully aged, which avoids the division. Halfway
                    // through life u is 0.5: a size going from 2 to 1 is then 1.5, and alpha is
                    // multiplied by 1 - 0.35 = 0.65.
                    float u = pt.life > 0 ? pt.age / pt.life : 1;
                    float size = (ps->startSize + (ps->endSize - ps->startSize) * u) * z;
                    DrawItem d;
                    d.sprite = ps->sprite;
                    // Particle positions are used as world positions; the object's own position
                    // and scale are not applied.
                    d.center = screen(pt.pos);
                    d.size = {size, size};
                    d.color = ps->color;
                    d.color.a *= 1 - u * 0.7f;
                    out.push_back({{ps->sortingLayer, ps->sortingOrder, -pt.pos.z, walk}, d});
                }
            }
        }
        for (auto& ch : o.children())
            visit(*ch);
    }
};
} // namespace

RenderList Runtime::buildFrame() {
    RenderList list;
    Camera* cam = mainCamera();
    if (!cam) {
        drawAbove(list);
        return list;
    }
    list.clear = cam->background;
    FrameBuilder b{*cam, {}, {}, 0};
    for (Scene* s : scenes_.loadedScenes())
        for (auto& r : s->roots)
            b.visit(*r);
    // Items of one object share a walk number and can have equal keys; the stable sort keeps them
    // in component order.
    std::stable_sort(b.out.begin(), b.out.end(),
                     [](const Sortable& a, const Sortable& c) { return a.key < c.key; });
    list.items.reserve(b.out.size());
    for (auto& s : b.out)
        list.items.push_back(std::move(s.item));
    list.masks = std::move(b.masks);
    drawAbove(list);
    return list;
}

} // namespace eng
