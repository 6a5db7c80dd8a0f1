// The channel grid and the channel editor live here.
