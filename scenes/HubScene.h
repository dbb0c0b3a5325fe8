#pragma once

// The hub: a button for every game that exists and one for the shop.
void BuildHubScene();
