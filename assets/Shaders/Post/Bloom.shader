#pragma name Hidden/Bloom
#pragma depth off

uniform sampler2D _MainTex = black;
uniform sampler2D _BloomTex = black;
uniform float _Threshold = 1.0;
uniform float _Intensity = 0.0;

// Four filtered taps, one texel out along each diagonal.
vec3 Blurred(vec2 uv) {
  vec4 d = vec4(1.0, 1.0, -1.0, -1.0) / vec2(textureSize(_MainTex, 0)).xyxy;
  return 0.25 * (texture(_MainTex, uv + d.xy) + texture(_MainTex, uv + d.zy) +
                 texture(_MainTex, uv + d.xw) + texture(_MainTex, uv + d.zw)).rgb;
}

#pragma pass Pick
#pragma fragment
void main() {
  vec3 color = Blurred(vUv);
  float brightness = max(color.r, max(color.g, color.b));
  outColor = vec4(color * smoothstep(0.5 * _Threshold, _Threshold + 0.001, brightness), 1.0);
}

#pragma pass Shrink
#pragma fragment
void main() {
  outColor = vec4(Blurred(vUv), 1.0);
}

#pragma pass Grow
#pragma blend alpha
#pragma fragment
void main() {
  outColor = vec4(Blurred(vUv), 0.6);
}

#pragma pass Combine
#pragma blend off
#pragma fragment
void main() {
  outColor = PixelOf(_MainTex) + vec4(texture(_BloomTex, vUv).rgb * _Intensity, 0.0);
}
