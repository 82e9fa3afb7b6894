#pragma name Hidden/_Z81/FogOfWar
#pragma depth off

uniform sampler2D _MainTex = black;
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _RecordingTex = white;
uniform mat4 _ClipToWorld;
uniform vec4 _FogColor;
// The map's corner (x, z), pixels to a block, and world units to a block times the recording's width.
uniform vec4 _MapParams = vec4(0.0, 0.0, 4.0, 1.0);
uniform float _Progress;

#pragma vertex
out vec4 vMiddle;
void main() {
  StandardVertex();
  vMiddle = _ClipToWorld * vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
  vec2 size = vec2(textureSize(_RecordingTex, 0));
  vUv2 = _MapParams.z / max(_MapParams.w, 1e-5) * size.x / size;
}

#pragma fragment
in vec4 vMiddle;
void main() {
  vec3 world = WorldPosition(vMiddle, PixelOf(_CameraDepthTexture).r, _ClipToWorld);
  vec2 states = texture(_RecordingTex, (world.xz - _MapParams.xy) * vUv2).rg;
  float hidden = 1.0 - mix(states.r, states.g, clamp(_Progress, 0.0, 1.0));
  vec4 source = PixelOf(_MainTex);
  outColor = vec4(mix(source.rgb, _FogColor.rgb, hidden * _FogColor.a), source.a);
}
