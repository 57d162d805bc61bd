// Renderer materials: shared until a renderer asks for its own copy; copies
// of templates never change the template's materials.
#include <gtest/gtest.h>

#include "platform/headless/headless_engine.h"
#include "platform/mesh_renderer.h"

using namespace zk;

TEST(MeshRendererMaterials, OwnCopiesChangeOneRendererSharedOnesChangeAll) {
    HeadlessEngine engine;
    auto glass = makeMaterial("dome", {1, 1, 1, 0.3f});
    auto pips = makeMaterial("pips", {0.1f, 0.1f, 0.1f, 1});
    GameObject *a = nullptr, *b = nullptr;
    engine.scenes().registerScene("t", [&](Scene& s) {
        a = s.createObject("a");
        b = s.createObject("b");
        for (GameObject* o : {a, b}) o->addComponent<MeshRenderer>()->setMaterials({glass, pips});
    });
    Scene* scene = engine.start("t");
    auto* ra = a->getComponent<MeshRenderer>();
    auto* rb = b->getComponent<MeshRenderer>();

    ra->material()->color.a = 0.9f;
    EXPECT_FLOAT_EQ(glass->color.a, 0.3f);
    EXPECT_FLOAT_EQ(rb->sharedMaterial()->color.a, 0.3f);
    EXPECT_TRUE(ra->ownsMaterial(0));
    EXPECT_FALSE(ra->ownsMaterial(1));
    EXPECT_EQ(ra->material(), ra->material());  // one copy, made once

    pips->color = {1, 0, 0, 1};  // shared: both renderers see it
    EXPECT_EQ(ra->sharedMaterials()[1]->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(rb->sharedMaterials()[1]->color, (Color{1, 0, 0, 1}));

    // A copy of `a` gets its own copy of a's own material and shares the rest.
    GameObject* c = scene->instantiate(a);
    auto* rc = c->getComponent<MeshRenderer>();
    EXPECT_NE(rc->sharedMaterial(), ra->sharedMaterial());
    EXPECT_FLOAT_EQ(rc->sharedMaterial()->color.a, 0.9f);
    rc->material()->color.a = 0.1f;
    EXPECT_FLOAT_EQ(ra->sharedMaterial()->color.a, 0.9f);
    EXPECT_EQ(rc->sharedMaterials()[1], pips);

    // Swapping in a shared material (a pawn's selected look) drops the own copy.
    ra->setSharedMaterial(pips);
    EXPECT_EQ(ra->sharedMaterial(), pips);
    EXPECT_FALSE(ra->ownsMaterial(0));
    EXPECT_EQ(ra->materialCount(), 2);
}

TEST(MeshRendererMaterials, ARendererWithoutMaterialsHasNoneToCopy) {
    MeshRenderer r;
    EXPECT_EQ(r.material(), nullptr);
    EXPECT_TRUE(r.materials().empty());
    r.setSharedMaterial(nullptr);
    EXPECT_EQ(r.material(), nullptr);
}
