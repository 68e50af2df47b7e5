#pragma once

class PropsPageRegistry;

// Registers the mall's pages in the registry, for both orientations: the resource
// cabinet (menu 11), the welfare (12), super (13) and online-time (15) turntables
// and the sponsor VIP props (14). The props entry calls it at start.
void registerMallPages(PropsPageRegistry& registry);
