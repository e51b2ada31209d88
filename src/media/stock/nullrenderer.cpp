/*
 * Counts the samples handed to render, resetting the count at each start before the base class
 * starts; accepts every type and keeps no data.
 */
#include "media/stock/nullrenderer.h"

NullRenderer::NullRenderer() : RendererFilter(QStringLiteral("Null Renderer")) {}

bool NullRenderer::checkInputType(const MediaType &) const
{
    return true;
}

StreamResult NullRenderer::render(const MediaSample &)
{
    samples_.fetch_add(1, std::memory_order_relaxed);
    return StreamResult::ok();
}

StreamResult NullRenderer::startStreaming()
{
    samples_.store(0, std::memory_order_relaxed);
    return RendererFilter::startStreaming();
}
